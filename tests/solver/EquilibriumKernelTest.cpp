// SPDX-License-Identifier: GPL-3.0-or-later
// The equilibrium kernel on small trusses with answers found by hand: matrix signs, joint balance,
// stability and its rank tolerance, least squares, and the stiffness method.
#include "solver/EquilibriumMatrix.h"
#include "solver/EquilibriumSystem.h"
#include "solver/JointBalance.h"
#include "solver/NodeBlockCholesky.h"
#include "solver/RigidityProof.h"
#include "solver/SolveRemaining.h"
#include "solver/StabilityAnalysis.h"
#include "solver/StiffnessSolver.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory_resource>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quervale {
namespace {

constexpr ReactionAxis kH = ReactionAxis::Horizontal;
constexpr ReactionAxis kV = ReactionAxis::Vertical;
constexpr double kShown = 1e-9; // the balance every printed answer must reach

struct PointLoad {
    int joint;
    JointPoint load;
};

struct Supports {
    std::vector<int> hinges;
    std::vector<int> rollers;
};

// Reactions in the order the program lists them: each hinge's H then V, then each roller's V.
EquilibriumSystem Truss(std::vector<JointPoint> joints, std::vector<Bar> bars,
                        const Supports& supports, const std::vector<PointLoad>& loads = {}) {
    EquilibriumSystem system;
    system.joints = std::move(joints);
    system.bars = std::move(bars);
    for (int j : supports.hinges) {
        system.reactions.push_back({j, kH});
        system.reactions.push_back({j, kV});
    }
    for (int j : supports.rollers)
        system.reactions.push_back({j, kV});
    system.loads.assign(system.joints.size(), {});
    for (const PointLoad& p : loads) {
        system.loads[static_cast<std::size_t>(p.joint)].x += p.load.x;
        system.loads[static_cast<std::size_t>(p.joint)].y += p.load.y;
    }
    return system;
}

// A Pratt truss of `panels` panels with end verticals: bottom joints 0 ... n, then top joints
// n+1 ... 2n+1, top i above bottom i. Bars: bottom chords, top chords, verticals, then each
// panel's diagonal falling toward mid-span (both diagonals when doubly braced), none in panel
// `unbraced`. A hinge at bottom 0, a roller at bottom n.
EquilibriumSystem Pratt(int panels, double width, double height, int unbraced = -1,
                        bool doublyBraced = false) {
    auto bottom = [](int i) { return i; };
    auto top = [panels](int i) { return panels + 1 + i; };
    std::vector<JointPoint> joints;
    for (int i = 0; i <= panels; ++i)
        joints.push_back({i * width, 0});
    for (int i = 0; i <= panels; ++i)
        joints.push_back({i * width, height});
    std::vector<Bar> bars;
    for (int i = 0; i < panels; ++i)
        bars.push_back({bottom(i), bottom(i + 1)});
    for (int i = 0; i < panels; ++i)
        bars.push_back({top(i), top(i + 1)});
    for (int i = 0; i <= panels; ++i)
        bars.push_back({bottom(i), top(i)});
    for (int p = 0; p < panels; ++p) {
        if (p == unbraced)
            continue;
        bool leftHalf = 2 * p + 1 < panels;
        if (doublyBraced || leftHalf)
            bars.push_back({top(p), bottom(p + 1)});
        if (doublyBraced || !leftHalf)
            bars.push_back({bottom(p), top(p + 1)});
    }
    return Truss(joints, bars, {{bottom(0)}, {bottom(panels)}});
}

// A triangle 4 wide and 3 high on a hinge and a roller, 10 down at its apex.
EquilibriumSystem Triangle() {
    return Truss({{0, 0}, {4, 0}, {2, 3}}, {{0, 1}, {1, 2}, {2, 0}}, {{0}, {1}}, {{2, {0, -10}}});
}

// A square panel, 3 a side, with both diagonals (the last two bars), on a hinge and a roller.
EquilibriumSystem BracedSquare(const std::vector<PointLoad>& loads = {}) {
    return Truss({{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}},
                 {{0}, {1}}, loads);
}

// A complex truss: every joint meets three bars, so the method of joints cannot start even
// with the reactions known. A lower triangle A B C and an upper one D E F joined by AD, BE and
// CF, every bar along an axis or a 3-4-5 or 5-12-13 slope, so that the answer is rational. A
// hinge at A, a roller at B, 5 to the right at D and 10 down at E.
EquilibriumSystem ComplexTruss(JointPoint f = {5, 6}) {
    return Truss({{0, 0}, {8, 0}, {8, 6}, {5, 12}, {13, 12}, f},
                 {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}, {0, 3}, {1, 4}, {2, 5}},
                 {{0}, {1}}, {{3, {5, 0}}, {4, {0, -10}}});
}

// Its answer, from exact rational elimination of the twelve equations. Reactions by hand: x gives
// H = -5; moments about A, -12 * 5 - 13 * 10 - 8 VB = 0, give VB = -23.75; y gives VA = 13.75.
// At C, for one: BC (-55/8) pushes up 6.875, CA (275/24) pulls by (-9.167, -6.875), CF
// (-55/6) pushes by (9.167, 0).
const std::vector<double> kComplexAnswer = {-225.0 / 32, -55.0 / 8, 275.0 / 24, -205.0 / 96,
                                            275.0 / 24,  -55.0 / 8, 715.0 / 96, -585.0 / 32,
                                            -55.0 / 6,   -5,        55.0 / 4,   -95.0 / 4};

// Where F makes CF parallel to AD and BE: (8, 6) + (5, 12) / 4.
constexpr JointPoint kParallelRungs = {9.25, 9};

void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected,
                  double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << "unknown " << k;
}

// ---------------------------------------------------------------------------------------------

TEST(EquilibriumMatrix, BarColumnsPullTowardTheFarEndAndReactionsKeepTheirSigns) {
    // One bar from (1, 1) to (4, 5): d = (0.6, 0.8). A hinge at joint 0, a roller at joint 1.
    EquilibriumSystem system = Truss({{1, 1}, {4, 5}}, {{0, 1}}, {{0}, {1}});
    Eigen::MatrixXd a = Eigen::MatrixXd(EquilibriumMatrix(system));
    Eigen::MatrixXd expected(4, 4);
    expected << 0.6, 1, 0, 0, //
        0.8, 0, -1, 0,        //
        -0.6, 0, 0, 0,        //
        -0.8, 0, 0, -1;
    EXPECT_TRUE(a.isApprox(expected, 1e-15)) << a;
    EXPECT_DOUBLE_EQ(BarLengths(system)[0], 5);
}

TEST(EquilibriumMatrix, HalvesCoordinatesWhoseDifferenceOverflows) {
    EquilibriumSystem system = Truss({{-1e308, -1e308}, {1e308, 1e308}}, {{0, 1}}, {});
    Eigen::MatrixXd a = Eigen::MatrixXd(EquilibriumMatrix(system));
    double r = std::sqrt(0.5);
    EXPECT_NEAR(a(0, 0), r, 1e-15);
    EXPECT_NEAR(a(1, 0), r, 1e-15);
    EXPECT_NEAR(a(2, 0), -r, 1e-15);
    EXPECT_EQ(BarLengths(system)[0], std::numeric_limits<double>::infinity());
}

TEST(EquilibriumMatrix, RejectsMalformedInput) {
    const std::pair<const char*, std::function<void(EquilibriumSystem&)>> faults[] = {
        {"bar to a missing joint", [](EquilibriumSystem& s) { s.bars[0].joint2 = 3; }},
        {"bar to a negative joint", [](EquilibriumSystem& s) { s.bars[0].joint1 = -1; }},
        {"bar from a joint to itself", [](EquilibriumSystem& s) { s.bars[0].joint2 = 0; }},
        {"bar between two joints at one place", [](EquilibriumSystem& s) { s.joints[1] = {}; }},
        {"reaction at a missing joint", [](EquilibriumSystem& s) { s.reactions[0].joint = 7; }},
        {"joint at no finite place",
         [](EquilibriumSystem& s) { s.joints[2].y = std::numeric_limits<double>::quiet_NaN(); }},
        {"infinite load",
         [](EquilibriumSystem& s) { s.loads[2].x = std::numeric_limits<double>::infinity(); }},
        {"a load short", [](EquilibriumSystem& s) { s.loads.pop_back(); }},
    };
    for (const auto& [name, spoil] : faults) {
        EquilibriumSystem system = Triangle();
        spoil(system);
        EXPECT_THROW(EquilibriumMatrix(system), std::invalid_argument) << name;
        EXPECT_THROW(AnalyseStability(system), std::invalid_argument) << name;
    }
}

// ---------------------------------------------------------------------------------------------

TEST(JointBalance, MeasuresEachJointAgainstItsOwnLargestTerm) {
    // The triangle by hand: the apex's x equation makes both sides carry one T, its y equation
    // 2 * 3/sqrt 13 * T + 10 = 0; the hinge's x equation then gives the base -2/sqrt 13 * T.
    EquilibriumSystem system = Triangle();
    double t = -10 * std::sqrt(13.0) / 6;
    std::vector<double> values = {10.0 / 3, t, t, 0, -5, -5};
    EXPECT_LT(LargestRelativeImbalance(system, values).relative, 1e-15);
    EXPECT_LE(LargestRelativeImbalance(system, values).relative, kShown);

    // The roller's reaction 5e-6 off: its joint is off by that much of the largest force there,
    // the side's.
    values[5] += 5e-6;
    JointImbalance off = LargestRelativeImbalance(system, values);
    EXPECT_EQ(off.joint, 1);
    EXPECT_NEAR(off.relative, 5e-6 / -t, 1e-15);
    EXPECT_GT(LargestRelativeImbalance(system, values).relative, kShown);
    EXPECT_LE(LargestRelativeImbalance(system, values).relative, 1e-5);

    values[0] = std::numeric_limits<double>::quiet_NaN();
    off = LargestRelativeImbalance(system, values);
    EXPECT_EQ(off.relative, std::numeric_limits<double>::infinity());
    EXPECT_EQ(off.joint, 0);
    EXPECT_GT(LargestRelativeImbalance(system, values).relative, kShown);

    EXPECT_THROW(LargestRelativeImbalance(system, {1, 2}), std::invalid_argument);
}

TEST(JointBalance, RoundingAtAJointOfZeroForcesIsNoImbalance) {
    // The triangle again, with joint 3 hung below by two unloaded bars: both carry nothing, and
    // a solve leaves them rounding. Measured only against itself that rounding would be wholly
    // out of balance; against the truss's largest force it is nothing. A real force there is
    // still caught.
    EquilibriumSystem system = Triangle();
    system.joints.push_back({2, -2});
    system.loads.push_back({});
    system.bars.insert(system.bars.end(), {{3, 0}, {3, 1}});
    double t = -10 * std::sqrt(13.0) / 6;
    std::vector<double> values = {10.0 / 3, t, t, 3e-16, -2e-16, 0, -5, -5};
    EXPECT_LE(LargestRelativeImbalance(system, values).relative, kShown);
    values[3] = 1e-3;
    EXPECT_EQ(LargestRelativeImbalance(system, values).joint, 3);
    EXPECT_GT(LargestRelativeImbalance(system, values).relative, kShown);
}

TEST(JointBalance, AJointWithNoTermsBalancesAndALoneLoadDoesNot) {
    EquilibriumSystem system = Truss({{0, 0}, {1, 0}}, {}, {});
    EXPECT_LE(LargestRelativeImbalance(system, {}).relative, kShown);
    system.loads[1] = {0, -3};
    JointImbalance off = LargestRelativeImbalance(system, {});
    EXPECT_EQ(off.joint, 1);
    EXPECT_DOUBLE_EQ(off.relative, 1);
}

// ---------------------------------------------------------------------------------------------

struct StabilityCase {
    const char* name;
    EquilibriumSystem system;
    Stability kind;
    int rank;
    int redundants;
    std::vector<int> moving;
};

void PrintTo(const StabilityCase& c, std::ostream* os) {
    *os << c.name;
}

// Three-hinged arches 10 wide and 4 high side by side, sharing the joints at their feet, with no
// support at all. Each half is a strip of triangles from its foot to the crown, every other
// strip joint 0.3 off the line.
EquilibriumSystem UnsupportedArchChain(int arches, int halfPanels) {
    std::vector<JointPoint> joints;
    std::vector<Bar> bars;
    for (int i = 0; i <= arches; ++i)
        joints.push_back({10.0 * i, 0});
    for (int a = 0; a < arches; ++a) {
        const int crown = static_cast<int>(joints.size());
        joints.push_back({10.0 * a + 5, 4});
        for (int foot : {a, a + 1}) {
            const double dx = joints[static_cast<std::size_t>(crown)].x - 10.0 * foot;
            const double length = std::hypot(dx, 4.0);
            std::vector<int> strip = {foot};
            for (int j = 1; j < halfPanels; ++j) {
                const double t = static_cast<double>(j) / halfPanels;
                const double across = j % 2 == 1 ? 0.3 : 0;
                strip.push_back(static_cast<int>(joints.size()));
                joints.push_back(
                    {10.0 * foot + t * dx - across * 4 / length, t * 4 + across * dx / length});
            }
            strip.push_back(crown);
            for (std::size_t j = 0; j + 1 < strip.size(); ++j)
                bars.push_back({strip[j], strip[j + 1]});
            for (std::size_t j = 0; j + 2 < strip.size(); ++j)
                bars.push_back({strip[j], strip[j + 2]});
        }
    }
    return Truss(joints, bars, {});
}

std::vector<int> JointsUpTo(int count) {
    std::vector<int> joints(static_cast<std::size_t>(count));
    std::iota(joints.begin(), joints.end(), 0);
    return joints;
}

// The two-bar truss over a span of 2 whose apex rises `rise`, on two hinges.
EquilibriumSystem ShallowTwoBar(double rise) {
    return Truss({{0, 0}, {1, rise}, {2, 0}}, {{0, 1}, {1, 2}}, {{0, 2}, {}});
}

const StabilityCase kStabilityCases[] = {
    {"TriangleOnHingeAndRoller", Triangle(), Stability::Determinate, 6, 0, {}},
    // Nothing holds it sideways: the whole triangle slides.
    {"TriangleOnTwoRollers",
     Truss({{0, 0}, {4, 0}, {2, 3}}, {{0, 1}, {1, 2}, {2, 0}}, {{}, {0, 1}}),
     Stability::Mechanism,
     5,
     0,
     {0, 1, 2}},
    // Without the centre diagonal the left part turns about the hinge and the right part about
    // the roller, by the same angle (the chords are parallel), so the centre panel shears and
    // every joint but the two supports moves.
    {"PrattWithItsCentrePanelUnbraced",
     Pratt(5, 4, 3, 2),
     Stability::Mechanism,
     23,
     0,
     {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}},
    {"DoublyBracedSquarePanel", BracedSquare(), Stability::Indeterminate, 8, 1, {}},
    {"BridgeOnTwoHinges",
     Truss(Pratt(4, 4, 3).joints, Pratt(4, 4, 3).bars, {{0, 4}, {}}),
     Stability::Indeterminate,
     20,
     1,
     {}},
    // Two triangles that meet only at the crown C, each on a hinge: four reaction components,
    // and the crown's moment fixes the fourth.
    {"ThreeHingedArch",
     Truss({{0, 0}, {3, 1}, {4, 4}, {5, 1}, {8, 0}},
           {{0, 1}, {1, 2}, {2, 0}, {4, 3}, {3, 2}, {2, 4}}, {{0, 4}, {}}),
     Stability::Determinate,
     10,
     0,
     {}},
    {"ComplexTruss", ComplexTruss(), Stability::Determinate, 12, 0, {}},
    // With F moved to (9.25, 9), CF runs parallel to AD and BE: the three rungs meet at
    // infinity and the upper triangle can slide across them, an infinitesimal mechanism that
    // only rounding separates from a stable truss. The bars can then also hold a set of forces
    // with no load.
    {"ComplexTrussWithParallelRungs",
     ComplexTruss(kParallelRungs),
     Stability::Mechanism,
     11,
     1,
     {3, 4, 5}},
    // Slender but stable: the rank must not drop however flat or tall.
    {"TriangleSpanningTenThousandTimesItsDepth",
     Truss({{0, 0}, {1e4, 0}, {5e3, 1}}, {{0, 1}, {1, 2}, {2, 0}}, {{0}, {1}}),
     Stability::Determinate,
     6,
     0,
     {}},
    {"PrattSpanningTenThousandTimesItsDepth",
     Pratt(40, 250, 1),
     Stability::Determinate,
     164,
     0,
     {}},
    {"TowerTenThousandTimesAsHighAsWide",
     Truss({{0, 0}, {1, 0}, {0, 5e3}, {1, 5e3}, {0, 1e4}, {1, 1e4}},
           {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {1, 2}, {2, 4}, {3, 5}, {4, 5}, {3, 4}}, {{0}, {1}}),
     Stability::Determinate,
     12,
     0,
     {}},
    {"TwoBarRisingAMillionthOfItsSpan", ShallowTwoBar(2e-6), Stability::Determinate, 6, 0, {}},
    // Stable however little it rises: only the exact line can move. Its forces, 1e13 times
    // its loads, are another matter.
    {"TwoBarRisingATenTrillionthOfItsSpan", ShallowTwoBar(2e-13), Stability::Determinate, 6, 0, {}},
    {"TwoBarRisingByTheSmallestStep", ShallowTwoBar(5e-324), Stability::Determinate, 6, 0, {}},
    // Real mechanisms, found however small their trace.
    // Two hinges with bars in line: the middle joint drops, and the bars can hold a tension
    // between the hinges with no load.
    {"BarsInLine", ShallowTwoBar(0), Stability::Mechanism, 5, 1, {1}},
    // A long triangle turning about its hinge: the joint near the hinge moves 1e-4 as far as
    // the far one, and still moves.
    {"LeverTurningAboutItsHinge",
     Truss({{0, 0}, {1e4, 0}, {1, 1}}, {{0, 1}, {1, 2}, {2, 0}}, {{0}, {}}),
     Stability::Mechanism,
     5,
     0,
     {1, 2}},
    // Ten arches with no support, a chain of 20 rigid halves on hinges: every joint moves. Modes
    // taken from R11^-1 R12 of a QR of A^T grow by 1e12 along this chain and lost a third of
    // the joints below the moving tolerance.
    {"ChainOfUnsupportedArches", UnsupportedArchChain(10, 6), Stability::Mechanism, 220, 0,
     JointsUpTo(121)},
    {"FreeSwingingBar",
     Truss({{0, 0}, {2, 1}}, {{0, 1}}, {{0}, {}}),
     Stability::Mechanism,
     3,
     0,
     {1}},
    {"JointWithNothingAtIt",
     Truss({{0, 0}, {4, 0}, {2, 3}, {9, 9}}, {{0, 1}, {1, 2}, {2, 0}}, {{0}, {1}}),
     Stability::Mechanism,
     6,
     0,
     {3}},
};

class StabilityTest : public testing::TestWithParam<StabilityCase> {};

TEST_P(StabilityTest, ClassifiesAndFindsTheMovingJoints) {
    const StabilityCase& c = GetParam();
    const StabilityReport report = AnalyseStability(c.system);
    EXPECT_EQ(report.equations, 2 * static_cast<int>(c.system.joints.size()));
    EXPECT_EQ(report.unknowns, static_cast<int>(c.system.bars.size() + c.system.reactions.size()));
    EXPECT_EQ(report.kind, c.kind);
    EXPECT_EQ(report.rank, c.rank);
    EXPECT_EQ(report.redundants, c.redundants);
    EXPECT_EQ(report.movingJoints, c.moving);
}

INSTANTIATE_TEST_SUITE_P(Trusses, StabilityTest, testing::ValuesIn(kStabilityCases),
                         [](const auto& info) { return info.param.name; });

TEST(StabilityAnalysis, ATrussWithNoJointsIsTriviallyDeterminate) {
    const StabilityReport report = AnalyseStability({});
    EXPECT_EQ(report.kind, Stability::Determinate);
    EXPECT_EQ(report.equations, 0);
}

// The rank of the equilibrium matrix with the bar vectors not made unit, by fraction-free
// elimination in whole numbers: exact for joints at whole co-ordinates.
int ExactRank(const EquilibriumSystem& system) {
    __extension__ using Whole = __int128;
    const std::size_t rows = 2 * system.joints.size();
    std::vector<std::vector<Whole>> a;
    for (const Bar& bar : system.bars) {
        const JointPoint& p = system.joints[static_cast<std::size_t>(bar.joint1)];
        const JointPoint& q = system.joints[static_cast<std::size_t>(bar.joint2)];
        std::vector<Whole> column(rows, 0);
        column[2 * static_cast<std::size_t>(bar.joint1)] = static_cast<Whole>(q.x - p.x);
        column[2 * static_cast<std::size_t>(bar.joint1) + 1] = static_cast<Whole>(q.y - p.y);
        column[2 * static_cast<std::size_t>(bar.joint2)] = static_cast<Whole>(p.x - q.x);
        column[2 * static_cast<std::size_t>(bar.joint2) + 1] = static_cast<Whole>(p.y - q.y);
        a.push_back(column);
    }
    for (const ReactionComponent& reaction : system.reactions) {
        std::vector<Whole> column(rows, 0);
        column[2 * static_cast<std::size_t>(reaction.joint) + (reaction.axis == kV ? 1 : 0)] = 1;
        a.push_back(column);
    }
    // Bareiss on the columns: every entry stays a minor, so it stays small.
    int rank = 0;
    Whole previous = 1;
    for (std::size_t r = 0; r < rows && static_cast<std::size_t>(rank) < a.size(); ++r) {
        const auto pivot = std::find_if(a.begin() + rank, a.end(),
                                        [&](const std::vector<Whole>& c) { return c[r] != 0; });
        if (pivot == a.end())
            continue;
        std::iter_swap(a.begin() + rank, pivot);
        const std::vector<Whole>& p = a[static_cast<std::size_t>(rank)];
        for (std::size_t c = static_cast<std::size_t>(rank) + 1; c < a.size(); ++c) {
            for (std::size_t k = r + 1; k < rows; ++k)
                a[c][k] = (p[r] * a[c][k] - a[c][r] * p[k]) / previous;
            a[c][r] = 0;
        }
        previous = p[r];
        ++rank;
    }
    return rank;
}

// Up to six joints on a grid of whole numbers 0 ... 3, where three in line are common: half
// of them built joint by joint on two bars to earlier joints, then a few bars more, on one or
// two supports, now and then one more that holds only sideways.
EquilibriumSystem RandomGridTruss(std::mt19937& random) {
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int count = 3 + below(4);
    std::vector<JointPoint> joints;
    while (static_cast<int>(joints.size()) < count) {
        const JointPoint p{static_cast<double>(below(4)), static_cast<double>(below(4))};
        if (std::none_of(joints.begin(), joints.end(),
                         [&](const JointPoint& q) { return q.x == p.x && q.y == p.y; }))
            joints.push_back(p);
    }
    std::vector<Bar> bars;
    auto add = [&](int a, int b) {
        if (a != b && std::none_of(bars.begin(), bars.end(), [&](const Bar& e) {
                return (e.joint1 == a && e.joint2 == b) || (e.joint1 == b && e.joint2 == a);
            }))
            bars.push_back({a, b});
    };
    if (below(2) == 0) {
        add(0, 1);
        for (int j = 2; j < count; ++j) {
            add(j, below(j));
            add(j, below(j));
        }
    }
    for (int extra = below(2 * count); extra > 0; --extra)
        add(below(count), below(count));
    Supports supports;
    supports.hinges.push_back(below(count));
    if (below(3) != 0)
        (below(2) == 0 ? supports.hinges : supports.rollers).push_back(below(count));
    else if (below(2) == 0)
        supports.rollers.push_back(below(count));
    EquilibriumSystem system = Truss(joints, bars, supports);
    // Now and then a support that holds only sideways.
    if (below(4) == 0)
        system.reactions.push_back({below(count), kH});
    return system;
}

TEST(StabilityAnalysis, RankIsExactAndTheQuickProofNeverHoldsAMechanism) {
    std::mt19937 random(20240620);
    int proved = 0;
    int mechanisms = 0;
    for (int t = 0; t < 3000; ++t) {
        const EquilibriumSystem system = RandomGridTruss(random);
        const int rank = ExactRank(system);
        const int equations = EquationCount(system);
        const bool proof = ProvedUnableToMove(system);
        EXPECT_EQ(AnalyseStability(system).rank, rank) << "truss " << t;
        if (proof) {
            EXPECT_EQ(rank, equations) << "truss " << t << " proved unable to move";
        }
        proved += proof ? 1 : 0;
        mechanisms += rank < equations ? 1 : 0;
    }
    // Both the proof and the elimination are met often.
    EXPECT_GT(proved, 300);
    EXPECT_GT(mechanisms, 300);
}

TEST(StabilityAnalysis, ProvesTheTrussesBuiltJointByJoint) {
    // A proof is found for the trusses grown from a bar or from their hinges, and for none
    // that can move; the complex truss, stable but with no joint to start from, is left to the
    // elimination.
    const std::pair<const char*, EquilibriumSystem> proved[] = {
        {"triangle", Triangle()},
        {"long doubly braced strip", Pratt(200, 1, 1, -1, true)},
        {"slender Pratt", Pratt(40, 250, 1)},
        {"two-bar arch rising by the smallest step", ShallowTwoBar(5e-324)},
        {"three-hinged arch",
         Truss({{0, 0}, {3, 1}, {4, 4}, {5, 1}, {8, 0}},
               {{0, 1}, {1, 2}, {2, 0}, {4, 3}, {3, 2}, {2, 4}}, {{0, 4}, {}})},
    };
    for (const auto& [name, system] : proved)
        EXPECT_TRUE(ProvedUnableToMove(system)) << name;
    const std::pair<const char*, EquilibriumSystem> notProved[] = {
        {"complex truss", ComplexTruss()},
        {"bars in line", ShallowTwoBar(0)},
        {"parallel rungs", ComplexTruss(kParallelRungs)},
        {"unbraced panel", Pratt(5, 4, 3, 2)},
        {"lever", Truss({{0, 0}, {1e4, 0}, {1, 1}}, {{0, 1}, {1, 2}, {2, 0}}, {{0}, {}})},
    };
    for (const auto& [name, system] : notProved)
        EXPECT_FALSE(ProvedUnableToMove(system)) << name;
}

// ---------------------------------------------------------------------------------------------

TEST(SolveRemaining, SolvesATrussTheMethodOfJointsCannotStart) {
    EquilibriumSystem system = ComplexTruss();
    const std::size_t unknowns = kComplexAnswer.size();

    // Nothing known, and the reactions known as the whole truss gives them: the same answer.
    auto fromNothing =
        SolveRemaining(system, std::vector<double>(unknowns, 0), std::vector<bool>(unknowns));
    ASSERT_TRUE(fromNothing.has_value());
    ExpectValues(*fromNothing, kComplexAnswer, 1e-12);
    EXPECT_LE(LargestRelativeImbalance(system, *fromNothing).relative, kShown);

    std::vector<double> values(unknowns, 0);
    std::vector<bool> known(unknowns, false);
    for (std::size_t k = 9; k < unknowns; ++k) {
        values[k] = kComplexAnswer[k];
        known[k] = true;
    }
    auto fromReactions = SolveRemaining(system, values, known);
    ASSERT_TRUE(fromReactions.has_value());
    ExpectValues(*fromReactions, kComplexAnswer, 1e-12);
    EXPECT_LE(LargestRelativeImbalance(system, *fromReactions).relative, kShown);

    // Known values that do not fit the loads are kept as given; the rest is the best fit, and
    // the balance check refuses it.
    values[11] = 0;
    auto misfit = SolveRemaining(system, values, known);
    ASSERT_TRUE(misfit.has_value());
    EXPECT_EQ((*misfit)[11], 0);
    EXPECT_GT(LargestRelativeImbalance(system, *misfit).relative, kShown);
}

TEST(SolveRemaining, SolvesAThreeHingedArchFromNothing) {
    // A (0, 0) and B (8, 0) hinged, crown C (4, 3), 10 down at C. At C both bars carry the same
    // T and 2 * 0.6 T + 10 = 0: T = -25/3. At A the bar pushes by (-20/3, -5): H = 20/3, V = -5.
    EquilibriumSystem system =
        Truss({{0, 0}, {4, 3}, {8, 0}}, {{0, 1}, {1, 2}}, {{0, 2}, {}}, {{1, {0, -10}}});
    auto values = SolveRemaining(system, std::vector<double>(6, 0), std::vector<bool>(6));
    ASSERT_TRUE(values.has_value());
    ExpectValues(*values, {-25.0 / 3, -25.0 / 3, 20.0 / 3, -5, -20.0 / 3, -5}, 1e-12);
    EXPECT_LE(LargestRelativeImbalance(system, *values).relative, kShown);
}

TEST(SolveRemaining, GivesNothingWhenTheRemainingColumnsAreRankDeficient) {
    // A redundant among the unknowns, and an infinitesimal mechanism.
    EquilibriumSystem square = BracedSquare({{3, {10, 0}}});
    EXPECT_FALSE(SolveRemaining(square, std::vector<double>(9, 0), std::vector<bool>(9)));
    EquilibriumSystem concurrent = ComplexTruss(kParallelRungs);
    EXPECT_FALSE(SolveRemaining(concurrent, std::vector<double>(12, 0), std::vector<bool>(12)));

    // Knowing one diagonal of the square leaves a determinate rest.
    std::vector<bool> known(9, false);
    known[5] = true;
    auto rest = SolveRemaining(square, std::vector<double>(9, 0), known);
    ASSERT_TRUE(rest.has_value());
    EXPECT_LE(LargestRelativeImbalance(square, *rest).relative, kShown);
}

TEST(SolveRemaining, ReturnsTheValuesWhenEverythingIsKnown) {
    EquilibriumSystem system = ComplexTruss();
    auto values = SolveRemaining(system, kComplexAnswer, std::vector<bool>(12, true));
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(*values, kComplexAnswer);
    EXPECT_THROW(SolveRemaining(system, kComplexAnswer, std::vector<bool>(11)),
                 std::invalid_argument);
}

// ---------------------------------------------------------------------------------------------

// A random sparse symmetric matrix of 2x2 blocks, positive definite by a dominant diagonal, every
// fourth block's second row and column those of the identity (a held direction), and a chain of
// couplings through all blocks, so that the elimination tree is deep as well as wide. Returns
// the blocks and the same matrix dense.
std::pair<SymmetricBlocks, Eigen::MatrixXd> RandomBlockMatrix(int n, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> entry(-1, 1);
    const auto size = static_cast<Eigen::Index>(2 * n);
    Eigen::MatrixXd dense = Eigen::MatrixXd::Zero(size, size);
    auto held = [](int block) { return block % 4 == 3; };
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < c; ++r) {
            if (r + 1 != c && random() % 8 != 0)
                continue;
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    if ((a == 1 && held(r)) || (b == 1 && held(c)))
                        continue;
                    const double v = entry(random);
                    dense(2 * r + a, 2 * c + b) = v;
                    dense(2 * c + b, 2 * r + a) = v;
                }
            }
        }
    }
    for (Eigen::Index i = 0; i < size; ++i) {
        const bool identity = held(static_cast<int>(i / 2)) && i % 2 == 1;
        dense(i, i) = identity ? 1 : dense.row(i).cwiseAbs().sum() + 1 + entry(random);
    }
    for (int c = 0; c < n; c += 2) {
        if (held(c))
            continue;
        const double v = 0.5 * entry(random);
        dense(2 * c, 2 * c + 1) = v;
        dense(2 * c + 1, 2 * c) = v;
    }
    SymmetricBlocks blocks(std::pmr::get_default_resource());
    blocks.n = n;
    blocks.start.push_back(0);
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r <= c; ++r) {
            const Block b = {dense(2 * r, 2 * c), dense(2 * r, 2 * c + 1), dense(2 * r + 1, 2 * c),
                             dense(2 * r + 1, 2 * c + 1)};
            if (r == c || b != Block{}) {
                blocks.rows.push_back(r);
                blocks.values.push_back(b);
            }
        }
        blocks.start.push_back(static_cast<int>(blocks.rows.size()));
    }
    return {blocks, dense};
}

TEST(NodeBlockCholesky, SolvesOneOrTwoRightHandSidesAsADenseFactorisationDoes) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const auto [blocks, dense] = RandomBlockMatrix(60, seed);
        const NodeBlockCholesky factor(blocks, std::pmr::get_default_resource());
        ASSERT_TRUE(factor.positiveDefinite()) << "seed " << seed;
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> entry(-1, 1);
        Eigen::VectorXd b1(dense.rows());
        Eigen::VectorXd b2(dense.rows());
        for (Eigen::Index i = 0; i < dense.rows(); ++i) {
            b1[i] = entry(random);
            b2[i] = entry(random);
        }
        const Eigen::LLT<Eigen::MatrixXd> reference(dense);
        const Eigen::VectorXd x1 = reference.solve(b1);
        const Eigen::VectorXd x2 = reference.solve(b2);
        std::vector<double> alone(b1.begin(), b1.end());
        std::vector<double> first(b1.begin(), b1.end());
        std::vector<double> second(b2.begin(), b2.end());
        factor.Solve(alone);
        factor.Solve(first, second);
        for (Eigen::Index i = 0; i < dense.rows(); ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_NEAR(alone[at], x1[i], 1e-12 * x1.cwiseAbs().maxCoeff()) << seed << " " << i;
            EXPECT_EQ(first[at], alone[at]) << seed << " " << i;
            EXPECT_NEAR(second[at], x2[i], 1e-12 * x2.cwiseAbs().maxCoeff()) << seed << " " << i;
        }
    }
}

TEST(NodeBlockCholesky, StopsAtAPivotThatIsNotPositive) {
    // The last block's second pivot pushed below zero, its first made zero, and one entry not a
    // number.
    auto [negative, dense] = RandomBlockMatrix(30, 7);
    negative.values.back()[3] -= 1e3 * dense.diagonal().maxCoeff();
    SymmetricBlocks zero = RandomBlockMatrix(30, 7).first;
    zero.values.back() = Block{};
    SymmetricBlocks notANumber = RandomBlockMatrix(30, 7).first;
    notANumber.values[notANumber.values.size() / 2][0] = std::numeric_limits<double>::quiet_NaN();
    for (const SymmetricBlocks* blocks : {&negative, &zero, &notANumber})
        EXPECT_FALSE(
            NodeBlockCholesky(*blocks, std::pmr::get_default_resource()).positiveDefinite());
}

std::vector<double> UnitAxialStiffness(const EquilibriumSystem& system) {
    std::vector<double> k = BarLengths(system);
    for (double& v : k)
        v = 1 / v;
    return k;
}

// Every unknown by the stiffness method with one EA, or nothing.
std::optional<std::vector<double>> SolveByStiffness(const EquilibriumSystem& system) {
    const StiffnessSolver solver(system, UnitAxialStiffness(system));
    std::optional<StiffnessSolution> solution = solver.Solve();
    if (!solution)
        return std::nullopt;
    return solution->values;
}

TEST(SolveByStiffness, EachDiagonalOfABracedPanelCarriesHalfItsShear) {
    // 10 along +x at the top left. By the force method with the diagonal 13 as redundant X:
    // the primary truss gives 12 = 23 = -10, 02 = 10 sqrt 2; X = 1 gives the diagonals 1 and
    // the sides -1/sqrt 2. sum(N0 n L) = 10 a (2 + sqrt 2) and sum(n^2 L) = 2 a (1 + sqrt 2)
    // give X = -10/sqrt 2: each diagonal takes 5 of the shear, the sides +-5.
    EquilibriumSystem system = BracedSquare({{3, {10, 0}}});
    auto values = SolveByStiffness(system);
    ASSERT_TRUE(values.has_value());
    double d = 10 / std::sqrt(2.0);
    ExpectValues(*values, {5, -5, -5, 5, d, -d, -10, 10, -10}, 1e-12);
    EXPECT_LE(LargestRelativeImbalance(system, *values).relative, kShown);
}

TEST(SolveByStiffness, ContinuousTrussOverTwoSpansMatchesTheForceMethod) {
    // Bottom B0 (0, 0), B1 (6, 0), B2 (12, 0); top T0 (3, 4), T1 (9, 4): chords 6, diagonals 5.
    // A hinge at B0, rollers at B1 and B2, 10 down at T0. Redundant X = V at B1. On B0 and B2
    // alone the load gives N0 and 1 down at B1 gives n (bars in order B0B1 B1B2 T0T1 B0T0 T0B1
    // B1T1 T1B2); with EA = 1, sum(N0 n L) = 72.8125 and sum(n^2 L) = 12.875, so
    // X = -1165/206: B1 holds up 5.655 and B2 holds down.
    EquilibriumSystem system = Truss({{0, 0}, {6, 0}, {12, 0}, {3, 4}, {9, 4}},
                                     {{0, 1}, {1, 2}, {3, 4}, {0, 3}, {3, 1}, {1, 4}, {4, 2}},
                                     {{0}, {1, 2}}, {{3, {0, -10}}});
    const std::vector<double> n0 = {5.625, 1.875, -3.75, -9.375, -3.125, 3.125, -3.125};
    const std::vector<double> n1 = {0.375, 0.375, -0.75, -0.625, 0.625, 0.625, -0.625};
    const std::vector<double> reactions0 = {0, -7.5, 0, -2.5}; // H0, V0, V1, V2
    const std::vector<double> reactions1 = {0, -0.5, 1, -0.5};
    const double x = -1165.0 / 206;
    std::vector<double> expected;
    for (std::size_t i = 0; i < n0.size(); ++i)
        expected.push_back(n0[i] + x * n1[i]);
    for (std::size_t i = 0; i < reactions0.size(); ++i)
        expected.push_back(reactions0[i] + x * reactions1[i]);

    auto values = SolveByStiffness(system);
    ASSERT_TRUE(values.has_value());
    ExpectValues(*values, expected, 1e-12);
    EXPECT_LE(LargestRelativeImbalance(system, *values).relative, kShown);
}

TEST(SolveByStiffness, AgreesWithLeastSquaresOnADeterminateTruss) {
    EquilibriumSystem system = ComplexTruss();
    auto values = SolveByStiffness(system);
    ASSERT_TRUE(values.has_value());
    ExpectValues(*values, kComplexAnswer, 1e-12);
    EXPECT_LE(LargestRelativeImbalance(system, *values).relative, kShown);
}

TEST(SolveByStiffness, GivesTheWholeReactionToTheFirstComponentOfADirection) {
    EquilibriumSystem system = Triangle();
    system.reactions.push_back({0, kV});
    auto values = SolveByStiffness(system);
    ASSERT_TRUE(values.has_value());
    EXPECT_NEAR((*values)[4], -5, 1e-12);
    EXPECT_NEAR((*values)[6], 0, 1e-12);
    EXPECT_LE(LargestRelativeImbalance(system, *values).relative, kShown);
}

TEST(SolveByStiffness, BalancesALongSlenderTrussToRounding) {
    // Forty doubly braced panels spanning 1e4 times their depth, 1 down at each bottom joint:
    // the displacements are mostly the whole truss bending, and forces taken from them alone
    // miss the balance by about 1e-8.
    EquilibriumSystem system = Pratt(40, 250, 1, -1, true);
    for (int i = 1; i < 40; ++i)
        system.loads[static_cast<std::size_t>(i)] = {0, -1};
    auto values = SolveByStiffness(system);
    ASSERT_TRUE(values.has_value());
    EXPECT_LE(LargestRelativeImbalance(system, *values).relative, kShown);
    // Symmetry: the end verticals' forces and the supports' reactions match.
    EXPECT_NEAR((*values)[80], (*values)[120], 1e-6 * std::abs((*values)[80]));
    EXPECT_NEAR(values->at(system.bars.size() + 1), -19.5, 1e-9);
}

TEST(SolveByStiffness, GivesNothingForAMechanism) {
    const std::pair<const char*, EquilibriumSystem> mechanisms[] = {
        {"unbraced panel", Pratt(5, 4, 3, 2)},
        {"bars in line", ShallowTwoBar(0)},
        {"parallel rungs", ComplexTruss(kParallelRungs)},
        {"joint with nothing at it",
         Truss({{0, 0}, {4, 0}, {2, 3}, {9, 9}}, {{0, 1}, {1, 2}, {2, 0}}, {{0}, {1}})},
    };
    for (const auto& [name, system] : mechanisms)
        EXPECT_FALSE(SolveByStiffness(system)) << name;

    EquilibriumSystem shallow = ShallowTwoBar(2e-3);
    shallow.loads[1] = {0, -1};
    auto values = SolveByStiffness(shallow);
    ASSERT_TRUE(values.has_value());
    EXPECT_LE(LargestRelativeImbalance(shallow, *values).relative, kShown);
}

TEST(SolveByStiffness, LeavesABarBetweenTwoHingesUnloadedAndGivesTheLoadsToThem) {
    // Nothing can move, so nothing is factorised: the bar carries nothing and each hinge holds
    // the load at its own joint.
    const EquilibriumSystem system =
        Truss({{0, 0}, {3, 4}}, {{0, 1}}, {{0, 1}, {}}, {{1, {2, -5}}});
    const StiffnessSolver solver(system, UnitAxialStiffness(system));
    EXPECT_TRUE(solver.positiveDefinite());
    EXPECT_EQ(solver.condition(), 1);
    const std::optional<StiffnessSolution> solution = solver.Solve();
    ASSERT_TRUE(solution.has_value());
    ExpectValues(solution->values, {0, 0, 0, -2, -5}, 0);
    EXPECT_EQ(solution->displacements, std::vector<double>(4, 0));
}

TEST(SolveByStiffness, RejectsAStiffnessThatIsNotPositive) {
    EquilibriumSystem system = Triangle();
    EXPECT_THROW(StiffnessSolver(system, {1, 1}), std::invalid_argument);
    EXPECT_THROW(StiffnessSolver(system, {1, 0, 1}), std::invalid_argument);
}

} // namespace
} // namespace quervale
