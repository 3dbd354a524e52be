// SPDX-License-Identifier: GPL-3.0-or-later
// Solve on whole trusses: hand-checked forces and reactions, the report, and what it must admit.
#include "solver/Solve.h"

#include "model/Geometry.h"
#include "model/NumberText.h"
#include "results/ReportText.h"

#include "Trusses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quervale {
namespace {

using test::Bearing;
using test::Load;
using test::Truss;

struct Reaction {
    double H; // ignored for a roller
    double V;
};

struct SolvedCase {
    const char* name;
    Truss truss;
    std::vector<double> thrust; // by member number
    std::vector<Reaction> reactions;
    SolveMethod method = SolveMethod::Joints;
};

void PrintTo(const SolvedCase& c, std::ostream* os) {
    *os << c.name;
}

// A printed number is never wrong: every value within 1e-9 of its size, or of 1 when smaller;
// a member that carries next to nothing in a truss of large forces, within rounding of them.
double Tolerance(double expected, double largest) {
    return std::max(1e-9 * std::max(1.0, std::abs(expected)), 1e-15 * largest);
}

// The length of a member 5000 long that rises 1 across it, times 1000.
const double kSlenderForce = 1000 * std::hypot(5000.0, 1.0);

// Forces by hand, from the balance of each joint in the order the passes meet them; 3-4-5
// triangles keep the numbers exact. V is positive downward, H positive toward +x.
const SolvedCase kSolvedCases[] = {
    // Hinge (0,0), roller (4,0), 10 down at the apex (2,2): each support carries 5. Node 1:
    // 12 + 13 cos 45 = 0, 13 sin 45 + 5 = 0, so 13 = -7.071 and 12 = 5; 23 by symmetry.
    {"Triangle",
     {{{0, 0}, {4, 0}, {2, 2}},
      {{1, 2}, {2, 3}, {3, 1}},
      {{3, 10, 270}},
      {{"hinge", 1}, {"roller", 2}}},
     {5, -std::sqrt(50.0), -std::sqrt(50.0)},
     {{0, -5}, {0, -5}}},
    // Hinge (0,0), roller (2,2) at another height, 10 at 45 degrees at (2,0). Whole truss:
    // H = -7.071; moments about the hinge, 2 * 7.071 - 2 V3 = 0, so V3 = 7.071 and V1 = 0.
    // Node 1: 13 = 0 and 12 = 7.071; node 2: 23 = -7.071 carries the vertical component.
    {"HingeAndRollerAtTwoHeights",
     {{{0, 0}, {2, 0}, {2, 2}},
      {{1, 2}, {2, 3}, {3, 1}},
      {{2, 10, 45}},
      {{"hinge", 1}, {"roller", 3}}},
     {std::sqrt(50.0), -std::sqrt(50.0), 0},
     {{-std::sqrt(50.0), 0}, {0, std::sqrt(50.0)}}},
    // Four panels 3 wide, 4 high, 12 down at B1, B2, B3: reactions 18 each. B0: end post
    // 0.8 P + 18 = 0, P = -22.5, chord 13.5. B1: vertical 12, chord 13.5. T1: known (13.5, 6),
    // diagonal -0.8 D + 6 = 0, D = 7.5, top 13.5 + 4.5 + T = 0, T = -18. B2: vertical
    // -6 + V + 0.8 * 7.5 = 0, V = 0. Section at mid-span: 18 * 6 - 12 * 3 = 18 * 4 checks T.
    {"Pratt",
     test::Pratt(4, 3, 4, 12),
     {13.5, 13.5, 13.5, 13.5, -18, -18, -22.5, -22.5, 12, 0, 12, 7.5, 7.5},
     {{0, -18}, {0, -18}}},
    // B0 (0,0), T0 (3,4), B1 (6,0), T1 (9,4), B2 (12,0); 10 down at T0: reactions 7.5 and
    // 2.5. B0: 0.8 d + 7.5 = 0, d = -9.375, chord 5.625. T0: known (5.625, -2.5), diagonal
    // -0.8 e - 2.5 = 0, e = -3.125, top -3.75. B1: known (-3.75, -2.5), rising diagonal
    // 3.125, chord 1.875. T1: last diagonal -3.125.
    {"Warren",
     {{{0, 0}, {3, 4}, {6, 0}, {9, 4}, {12, 0}},
      {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 3}, {3, 5}, {2, 4}},
      {{2, 10, 270}},
      {{"hinge", 1}, {"roller", 5}}},
     {-9.375, -3.125, 3.125, -3.125, 5.625, 1.875, -3.75},
     {{0, -7.5}, {0, -2.5}}},
    // Monopitch roof: eaves hinge A (0,0), ridge roller D (8,6) on the post CD, purlin E (4,3)
    // loaded 12 down and 6 sideways. Whole truss: H = -6; moments about A,
    // 4 * (-12) - 3 * 6 - 8 VD = 0, VD = -8.25, so VA = -3.75. The hinge's H has a lever arm
    // about D. A: 0.6 AE + 3.75 = 0, AE = -6.25, AB = 11. B: BC = 11, BE = 0. E: known
    // (11, -8.25), ED + EC = -13.75, ED - EC = 13.75: ED = 0, EC = -13.75. C: CD = 8.25.
    {"RoofWithSupportsAtTwoHeights",
     {{{0, 0}, {4, 0}, {8, 0}, {8, 6}, {4, 3}},
      {{1, 2}, {2, 3}, {1, 5}, {5, 4}, {2, 5}, {5, 3}, {3, 4}},
      {{5, 12, 270}, {5, 6, 0}},
      {{"hinge", 1}, {"roller", 4}}},
     {11, 11, -6.25, 0, 0, -13.75, 8.25},
     {{-6, -3.75}, {0, -8.25}}},
    // Wall bracket: pins A (0,0) and B (0,3) on the wall, strut AC and tie BC to C (4,0) with
    // 12 down. Moments about A: -4 * 12 - 3 HB = 0, HB = -16, HA = 16; the wall's V cannot
    // be split by the whole truss. A: AC = -16 and VA = 0; B: 0.8 BC = 16, BC = 20, VB = -12.
    {"WallBracketOnTwoPins",
     {{{0, 0}, {0, 3}, {4, 0}}, {{1, 3}, {2, 3}}, {{3, 12, 270}}, {{"hinge", 1}, {"hinge", 2}}},
     {-16, 20},
     {{16, 0}, {-16, -12}}},
    // Two bars from pins (0,0) and (6,0) to a loaded apex (3,4), 10 down: V = -5 each from
    // the whole truss, H from the joints. A: 0.8 AC + 5 = 0, AC = -6.25, HA = 3.75.
    {"TwoBarsOnTwoPins",
     {{{0, 0}, {6, 0}, {3, 4}}, {{1, 3}, {2, 3}}, {{3, 10, 270}}, {{"hinge", 1}, {"hinge", 2}}},
     {-6.25, -6.25},
     {{3.75, -5}, {-3.75, -5}}},
    // Two rigid halves, A (0,0) Q (4,0) P (4,3) C (8,3) and C P' (12,3) Q' (12,0) B (16,0), on
    // hinges at A and B and pinned together at the crown C: four reaction components, and
    // every joint has three unknowns, so the joints cannot start. 12 down at P. Whole truss,
    // moments about A: -4 * 12 - 16 VB = 0, VB = -3, VA = -9. The right half about C:
    // 8 * 3 + 3 HB = 0, HB = -8, HA = 8. A: 0.6 AP + 9 = 0, AP = -15, AQ = 4. Q: QC = 5,
    // QP = -3. P: PC = -12. B: BP' = -5, BQ' = -4. Q': Q'C = -5, Q'P' = 3. P': P'C = -4.
    {"ThreeHingedArch",
     {{{0, 0}, {4, 0}, {4, 3}, {8, 3}, {12, 3}, {12, 0}, {16, 0}},
      {{1, 2}, {1, 3}, {2, 3}, {3, 4}, {2, 4}, {7, 6}, {7, 5}, {6, 5}, {5, 4}, {6, 4}},
      {{3, 12, 270}},
      {{"hinge", 1}, {"hinge", 7}}},
     {4, -15, -3, -12, 5, -4, -5, 3, -4, -5},
     {{8, -9}, {-8, -3}},
     SolveMethod::Equilibrium},
    // Two simple Fink trusses, A (0,0) D (8,6) C (16,12) F (12.5,0) and C E (24,6) G (19.5,0)
    // B (32,0), joined at the ridge C and by the tie FG; 10 down at D, C and E. Reactions 15
    // each. A: 0.6 AD + 15 = 0, AD = -25, AF = 20. D: 0.8 DC + 0.6 DF = -20,
    // 0.6 DC - 0.8 DF = -5, so DC = -19, DF = -8. F: CF rises 12 in 12.5, 0.96 CF = 6.4,
    // CF = 20/3, and FG = 20 - 4.8 - 0.28 CF = 40/3. The right half is the mirror image.
    {"CompoundFinkRoof",
     {{{0, 0}, {8, 6}, {16, 12}, {12.5, 0}, {24, 6}, {19.5, 0}, {32, 0}},
      {{1, 2}, {2, 3}, {1, 4}, {2, 4}, {3, 4}, {7, 5}, {5, 3}, {7, 6}, {5, 6}, {3, 6}, {4, 6}},
      {{2, 10, 270}, {3, 10, 270}, {5, 10, 270}},
      {{"hinge", 1}, {"roller", 7}}},
     {-25, -19, 20, -8, 20.0 / 3, -25, -19, 20, -8, 20.0 / 3, 40.0 / 3},
     {{0, -15}, {0, -15}}},
    // The complex truss of six joints: triangles A (0,0) B (8,0) C (8,6) and D (5,12)
    // E (13,12) F (5,6) joined by AD, BE and CF, so that every joint meets three bars and
    // none can start. 5 to the right at D, 10 down at E. Whole truss: H = -5; moments about
    // A, -12 * 5 - 13 * 10 - 8 VB = 0, VB = -23.75, VA = 13.75. The forces by exact rational
    // elimination; at C, for one: BC (-55/8) pushes up 6.875, CA (275/24) pulls by
    // (-9.167, -6.875), CF (-55/6) pushes by (9.167, 0).
    {"ComplexTruss",
     {{{0, 0}, {8, 0}, {8, 6}, {5, 12}, {13, 12}, {5, 6}},
      {{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}, {1, 4}, {2, 5}, {3, 6}},
      {{4, 5, 0}, {5, 10, 270}},
      {{"hinge", 1}, {"roller", 2}}},
     {-225.0 / 32, -55.0 / 8, 275.0 / 24, -205.0 / 96, 275.0 / 24, -55.0 / 8, 715.0 / 96,
      -585.0 / 32, -55.0 / 6},
     {{-5, 13.75}, {0, -23.75}},
     SolveMethod::Equilibrium},
    // Two K panels 4 wide and 6 high: bottom B0 (0,0) B1 (4,0) B2 (8,0), top T0 T1 T2, the end
    // verticals split at M0 (0,3) and M2 (8,3), each K from its M to B1 and T1. 12 down at B1,
    // 6 to the right at T0. Whole truss: H = -6; moments about B0, -4 * 12 - 6 * 6 - 8 VB = 0,
    // VB = -10.5, VA = -1.5. T0: T0T1 = -6, M0T0 = 0; T2: both 0. B0: B0B1 = 6, B0M0 = -1.5.
    // B2: B2M2 = -10.5, B1B2 = 0. M0: the K's arms are equal and opposite, 1.2 M0B1 = 1.5,
    // 1.25 and -1.25; M2: 8.75 and -8.75. B1: B1T1 = 12 - 0.75 - 5.25 = 6.
    {"KTruss",
     {{{0, 0}, {0, 3}, {0, 6}, {4, 0}, {4, 6}, {8, 0}, {8, 3}, {8, 6}},
      {{1, 4},
       {3, 5},
       {4, 6},
       {5, 8},
       {1, 2},
       {2, 3},
       {4, 5},
       {6, 7},
       {7, 8},
       {2, 4},
       {2, 5},
       {7, 4},
       {7, 5}},
      {{4, 12, 270}, {3, 6, 0}},
      {{"hinge", 1}, {"roller", 6}}},
     {6, -6, 0, 0, -1.5, 0, 6, -10.5, 0, 1.25, -1.25, 8.75, -8.75},
     {{-6, -1.5}, {0, -10.5}}},
    // The Warren truss above on two hinges: one redundant, the thrust X between them. By the
    // force method with the truss on a hinge and a roller as the primary one, only the bottom
    // chord carries X, so with one EA, X = -(5.625 * 6 + 1.875 * 6) / 12 = -3.75: the chord
    // becomes 1.875 and -1.875, the hinges take 3.75 and -3.75, and the rest is unchanged.
    {"TwoHingedTruss",
     {{{0, 0}, {3, 4}, {6, 0}, {9, 4}, {12, 0}},
      {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 3}, {3, 5}, {2, 4}},
      {{2, 10, 270}},
      {{"hinge", 1}, {"hinge", 5}}},
     {-9.375, -3.125, 3.125, -3.125, 1.875, -1.875, -3.75},
     {{3.75, -7.5}, {-3.75, -2.5}},
     SolveMethod::Stiffness},
    // B0 (0,0), B1 (6,0), B2 (12,0), T0 (3,4), T1 (9,4): chords 6, diagonals 5, on a hinge and
    // two rollers, 10 down at T0. Redundant X = V at B1. On B0 and B2 alone the load gives N0
    // and 1 down at B1 gives n; with one EA, sum(N0 n L) = 72.8125 and sum(n^2 L) = 12.875,
    // so X = -1165/206: B1 holds up 5.655 and B2 holds down 0.328.
    {"ContinuousTrussOnThreeSupports",
     {{{0, 0}, {6, 0}, {12, 0}, {3, 4}, {9, 4}},
      {{1, 2}, {2, 3}, {4, 5}, {1, 4}, {4, 2}, {2, 5}, {5, 3}},
      {{4, 10, 270}},
      {{"hinge", 1}, {"roller", 2}, {"roller", 3}}},
     {5775.0 / 1648, -405.0 / 1648, 405.0 / 824, -9625.0 / 1648, -10975.0 / 1648, -675.0 / 1648,
      675.0 / 1648},
     {{0, -1925.0 / 412}, {0, -1165.0 / 206}, {0, 135.0 / 412}},
     SolveMethod::Stiffness},
    // A square panel 3 a side with both diagonals, 10 along +x at the top left. The two
    // diagonals are alike, so by symmetry each carries half the shear: 5 across, 5 sqrt 2
    // along, one pulling and one pushing; the sides then carry 5 each.
    {"DoublyBracedSquarePanel",
     {{{0, 0}, {3, 0}, {3, 3}, {0, 3}},
      {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}},
      {{4, 10, 0}},
      {{"hinge", 1}, {"roller", 2}}},
     {5, -5, -5, 5, 5 * std::sqrt(2.0), -5 * std::sqrt(2.0)},
     {{-10, 10}, {0, -10}},
     SolveMethod::Stiffness},
    // Two bars from pins (0,0) and (2,0) to an apex 1e-8 above the middle: 1e-8 rad from
    // in line, too near to parallel for a joint to split a force between them. Pushed along
    // them by 10, one pulls 5 and the other pushes 5; the pins share the push and hold the
    // small moment with 5e-8 up and down.
    {"NearParallelPair",
     {{{0, 0}, {1, 1e-8}, {2, 0}}, {{1, 2}, {2, 3}}, {{2, 10, 0}}, {{"hinge", 1}, {"hinge", 3}}},
     {5, -5},
     {{-5, 5e-8}, {-5, -5e-8}},
     SolveMethod::Equilibrium},
    // The same pair carrying 10 across them: each pushes 10 / (2 * 1e-8) = 5e8, as a
    // solution off by rounding times their condition would not (it gave 500000002.173).
    {"NearParallelPairCarryingALoadAcross",
     {{{0, 0}, {1, 1e-8}, {2, 0}}, {{1, 2}, {2, 3}}, {{2, 10, 270}}, {{"hinge", 1}, {"hinge", 3}}},
     {-5e8, -5e8},
     {{5e8, -5}, {-5e8, -5}},
     SolveMethod::Equilibrium},
    // Slender but stable, and exact now that a load at 270 has no sideways part: a triangle
    // 1e4 wide and 1 high with 1000 down at its apex, chord 1000 * 5000 / 2 and rafters
    // -500 * hypot(5000, 1); and a tower 1e4 high and 1 wide pushed sideways by 1000 at the
    // top, whose legs carry 1000 times their lever, 1e7 at the foot.
    {"TriangleSpanningTenThousandTimesItsDepth",
     {{{0, 0}, {1e4, 0}, {5e3, 1}},
      {{1, 2}, {2, 3}, {3, 1}},
      {{3, 1000, 270}},
      {{"hinge", 1}, {"roller", 2}}},
     {2.5e6, -kSlenderForce / 2, -kSlenderForce / 2},
     {{0, -500}, {0, -500}}},
    {"TowerTenThousandTimesAsHighAsWide",
     {{{0, 0}, {1, 0}, {0, 5e3}, {1, 5e3}, {0, 1e4}, {1, 1e4}},
      {{1, 2}, {1, 3}, {2, 4}, {3, 4}, {2, 3}, {3, 5}, {4, 6}, {5, 6}, {4, 5}},
      {{5, 1000, 0}},
      {{"hinge", 1}, {"roller", 2}}},
     {1000, 1e7, -5e6, 1000, -kSlenderForce, 5e6, 0, 0, -kSlenderForce},
     {{-1000, 1e7}, {0, -1e7}}},
};

class SolvesTrusses : public ::testing::TestWithParam<SolvedCase> {};

TEST_P(SolvesTrusses, WithHandCheckedForcesAndBalancedJoints) {
    const SolvedCase& c = GetParam();
    quervale::Truss model = c.truss.Build();
    SolveResult result;
    std::string report = test::SolveReport(model, &result);
    EXPECT_EQ(result.state, SolveState::Solved) << report;
    EXPECT_EQ(result.method, c.method) << report;
    EXPECT_EQ(report.find("not solved"), std::string::npos) << report;
    ASSERT_EQ(model.memberCount(), static_cast<int>(c.thrust.size()));
    double largest = 0;
    for (const Load& load : c.truss.loads)
        largest = std::max(largest, std::abs(load.magnitude));
    for (double thrust : c.thrust)
        largest = std::max(largest, std::abs(thrust));
    auto tolerance = [largest](double expected) { return Tolerance(expected, largest); };
    for (int k = 1; k <= model.memberCount(); ++k) {
        double expected = c.thrust[static_cast<std::size_t>(k - 1)];
        EXPECT_NEAR(model.member(k).Thrust, expected, tolerance(expected)) << "member " << k;
    }
    for (int s = 1; s <= model.supportCount(); ++s) {
        const Support& support = model.support(s);
        const Reaction& expected = c.reactions[static_cast<std::size_t>(s - 1)];
        EXPECT_TRUE(support.Solved) << "support " << s;
        if (IsHinge(support)) {
            EXPECT_NEAR(support.H, expected.H, tolerance(expected.H)) << "support " << s;
        }
        EXPECT_NEAR(support.V, expected.V, tolerance(expected.V)) << "support " << s;
    }
    // Every joint balances to 1e-9 of the largest force.
    EXPECT_LE(test::LargestJointImbalance(model), 1e-9 * largest);
}

INSTANTIATE_TEST_SUITE_P(Solve, SolvesTrusses, ::testing::ValuesIn(kSolvedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Solve, LeavesALongBridgeToItsJoints) {
    // 2,000 square panels, each diagonal falling to the right, 10 down at every bottom node:
    // one pass runs from the hinge to the roller and the last corner takes what rounding left
    // along the way, 1e-12 of the largest chord. Not an imbalance: the joints keep the truss.
    constexpr int kPanels = 2000;
    Truss bridge;
    auto bottom = [](int i) { return 2 * i + 1; };
    auto top = [](int i) { return 2 * i + 2; };
    for (int i = 0; i <= kPanels; ++i) {
        bridge.nodes.push_back({static_cast<double>(i), 0});
        bridge.nodes.push_back({static_cast<double>(i), 1});
    }
    for (int i = 0; i < kPanels; ++i) {
        bridge.members.emplace_back(bottom(i), bottom(i + 1));
        bridge.members.emplace_back(top(i), top(i + 1));
        bridge.members.emplace_back(bottom(i), top(i));
        bridge.members.emplace_back(top(i), bottom(i + 1));
        if (i > 0)
            bridge.loads.push_back({bottom(i), 10, 270});
    }
    bridge.members.emplace_back(bottom(kPanels), top(kPanels));
    bridge.supports = {{"hinge", bottom(0)}, {"roller", bottom(kPanels)}};
    quervale::Truss model = bridge.Build();
    SolveResult result;
    test::SolveReport(model, &result);
    EXPECT_EQ(result.state, SolveState::Solved);
    EXPECT_EQ(result.method, SolveMethod::Joints);
    EXPECT_LE(test::LargestJointImbalance(model), 1e-9 * 5e6);
}

TEST(Solve, LoadsAtQuarterTurnsHaveExactComponents) {
    struct Case {
        double angle;
        double x;
        double y;
    };
    const Case cases[] = {{0, 1, 0},    {90, 0, 1},   {180, -1, 0},  {270, 0, -1}, {360, 1, 0},
                          {-90, 0, -1}, {630, 0, -1}, {-180, -1, 0}, {-720, 1, 0}, {3.6e17, 1, 0}};
    for (const Case& c : cases) {
        Vector2 d = ForceComponents({0, 0, 2, c.angle});
        EXPECT_EQ(d.x, 2 * c.x) << c.angle;
        EXPECT_EQ(d.y, 2 * c.y) << c.angle;
    }
    Vector2 thirty = ForceComponents({0, 0, 2, 30});
    EXPECT_NEAR(thirty.x, std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(thirty.y, 1, 1e-15);

    // So a vertical load leaves the triangle's hinge no sideways reaction at all.
    quervale::Truss triangle = kSolvedCases[0].truss.Build();
    test::SolveReport(triangle);
    EXPECT_EQ(triangle.support(1).H, 0);
    EXPECT_EQ(triangle.support(1).V, -5);
    EXPECT_EQ(triangle.member(1).Thrust, 5);
}

TEST(Solve, ReportsMembersByPassNodeAndMemberNumber) {
    // The triangle: node 1 solves members 1 and 3 (named 12 and 13), node 2 member 2, with
    // forces from unrounded directions (-7.071 at node 2 too).
    quervale::Truss triangle = kSolvedCases[0].truss.Build();
    EXPECT_EQ(test::SolveReport(triangle),
              "Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n");

    // The Warren truss numbered so that only nodes 3 (B0) and 5 (B2) can start: nodes 1 (B1),
    // 2 (T0) and 4 (T1) wait with three or more unknowns in the first pass and are solved in
    // the second, in node order.
    Truss warren{{{6, 0}, {3, 4}, {0, 0}, {9, 4}, {12, 0}},
                 {{2, 4}, {3, 1}, {3, 2}, {1, 4}, {4, 5}, {1, 2}, {1, 5}},
                 {{2, 10, 270}},
                 {{"hinge", 3}, {"roller", 5}}};
    quervale::Truss model = warren.Build();
    EXPECT_EQ(test::SolveReport(model), "Member 13=5.625\r\n" // pass 1, node 3: members 2 and 3
                                        "Member 23=-9.375\r\n"
                                        "Member 45=-3.125\r\n" // node 5: members 5 and 7
                                        "Member 15=1.875\r\n"
                                        "Member 14=3.125\r\n" // pass 2, node 1: members 4 and 6
                                        "Member 12=-3.125\r\n"
                                        "Member 24=-3.75\r\n"); // node 2: member 1
}

TEST(Solve, ASecondSolveGivesTheSameReportAndValues) {
    quervale::Truss model = test::Pratt(6, 3, 4, 5).Build();
    ASSERT_TRUE(model.Add(Member{0, {50, 50}, {60, 50}, 42})); // no joint reaches it
    std::string first = test::SolveReport(model);
    quervale::Truss afterFirst = model;
    EXPECT_EQ(test::SolveReport(model), first);
    for (int k = 1; k <= model.memberCount(); ++k)
        EXPECT_EQ(model.member(k).Thrust, afterFirst.member(k).Thrust);
    EXPECT_EQ(model.member(model.memberCount()).Thrust, 42);
}

TEST(Solve, LongTrussesUnderLargeLoadsBalanceWithoutFalseAlarms) {
    // Numbered bottom chord first, the passes work in from both ends and meet at mid-span,
    // where chords of about 1e10 must agree. On two rollers the x components of the loads at
    // 270 degrees are left over as well.
    // On two rollers nothing holds it sideways: however exactly the vertical loads balance,
    // it is a mechanism.
    struct Case {
        double height;
        const char* first;
        SolveState state;
    };
    for (Case c : {Case{4, "hinge", SolveState::Solved}, Case{4, "roller", SolveState::Mechanism},
                   Case{30, "hinge", SolveState::Solved}, Case{0.2, "hinge", SolveState::Solved}}) {
        Truss truss = test::Pratt(400, 3, c.height, 2.5e5);
        truss.supports[0].kind = c.first;
        quervale::Truss model = truss.Build();
        SolveResult result;
        std::string report = test::SolveReport(model, &result);
        EXPECT_EQ(result.state, c.state) << c.height << " " << c.first;
        if (c.state != SolveState::Solved)
            continue;
        EXPECT_EQ(result.method, SolveMethod::Joints) << c.height << " " << c.first;
        EXPECT_EQ(report.find("not solved"), std::string::npos) << c.height << " " << c.first;
        EXPECT_LE(test::LargestJointImbalance(model), 1e-6 * 2.5e5) << c.height << " " << c.first;
    }
}

struct MechanismCase {
    const char* name;
    Truss truss;
    std::vector<int> moving;
};

void PrintTo(const MechanismCase& c, std::ostream* os) {
    *os << c.name;
}

// The five-panel Pratt truss without the diagonal of its centre panel, the loads at every
// inner bottom node of the given size. The left part turns about the hinge and the right
// part about the roller, by the same angle, so the centre panel shears and every node but
// the two supports (1 and 6) moves. The loads are symmetric, and the whole truss balances
// them: only the count and the rank tell.
Truss UnbracedPratt(double load) {
    Truss truss = test::Pratt(5, 3, 4, load);
    std::erase(truss.members, std::pair{9, 3});
    return truss;
}

const MechanismCase kMechanismCases[] = {
    {"PrattWithItsCentrePanelUnbraced", UnbracedPratt(10), {2, 3, 4, 5, 7, 8, 9, 10}},
    {"PrattWithADiagonalMissingAndNoLoads", UnbracedPratt(0), {2, 3, 4, 5, 7, 8, 9, 10}},
    {"PrattWithADiagonalMissingUnderTinyLoads", UnbracedPratt(1e-9), {2, 3, 4, 5, 7, 8, 9, 10}},
    {"PrattWithADiagonalMissingUnderSmallLoads", UnbracedPratt(1e-4), {2, 3, 4, 5, 7, 8, 9, 10}},
    // Nothing holds the triangle sideways, though its load is exactly vertical.
    {"TwoRollersUnderAVerticalLoad",
     {{{0, 0}, {4, 0}, {2, 2}},
      {{1, 2}, {2, 3}, {3, 1}},
      {{3, 1e6, 270}},
      {{"roller", 1}, {"roller", 2}}},
     {1, 2, 3}},
};

class FindsMechanisms : public ::testing::TestWithParam<MechanismCase> {};

TEST_P(FindsMechanisms, NamingTheNodesThatMoveAndSolvingNothing) {
    const MechanismCase& c = GetParam();
    quervale::Truss model = c.truss.Build();
    // Values an earlier solve left: they stay, and the canvas shows no reaction values.
    for (int k = 1; k <= model.memberCount(); ++k)
        model.member(k).Thrust = 42;
    for (int s = 1; s <= model.supportCount(); ++s) {
        model.support(s).Solved = true;
        model.support(s).V = 7;
    }
    SolveResult result;
    const std::string report = test::SolveReport(model, &result);
    EXPECT_EQ(result.state, SolveState::Mechanism);
    EXPECT_EQ(result.method, SolveMethod::None);
    EXPECT_EQ(result.nodesThatCanMove, c.moving);
    EXPECT_EQ(report.rfind(std::string(kMechanismMessage) + "\r\nNodes that can move: ", 0), 0u)
        << report;
    for (int k = 1; k <= model.memberCount(); ++k) {
        EXPECT_FALSE(result.members[k].solved) << "member " << k;
        EXPECT_EQ(model.member(k).Thrust, 42) << "member " << k;
    }
    for (int s = 1; s <= model.supportCount(); ++s) {
        EXPECT_FALSE(model.support(s).Solved) << "support " << s;
        EXPECT_EQ(model.support(s).V, 7) << "support " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Solve, FindsMechanisms, ::testing::ValuesIn(kMechanismCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Solve, NamesTwentyMovingNodesAndCountsTheRest) {
    // A strip of 25 triangles' corners with no support at all: every node moves.
    Truss strip;
    for (int i = 0; i < 25; ++i)
        strip.nodes.push_back({static_cast<double>(i), static_cast<double>(i % 2)});
    for (int i = 1; i < 25; ++i)
        strip.members.emplace_back(i, i + 1);
    for (int i = 1; i < 24; ++i)
        strip.members.emplace_back(i, i + 2);
    quervale::Truss model = strip.Build();
    const std::string report = test::SolveReport(model);
    EXPECT_EQ(report.substr(0, report.find("Member")),
              std::string(kMechanismMessage) +
                  "\r\nNodes that can move: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, "
                  "16, 17, 18, 19, 20 and 5 more\r\n");
}

TEST(Solve, SaysTheSupportsCannotHoldRatherThanThatTheTrussCanMove) {
    // On two rollers the triangle can always roll away; pushed sideways it is also past
    // holding, and that is what the report says, as plainly as before.
    Truss triangle{{{0, 0}, {4, 0}, {2, 2}},
                   {{1, 2}, {2, 3}, {3, 1}},
                   {{3, 10, 0}},
                   {{"roller", 1}, {"roller", 2}}};
    quervale::Truss pushed = triangle.Build();
    SolveResult result;
    EXPECT_EQ(test::SolveReport(pushed, &result), kSupportsCannotHoldMessage);
    EXPECT_EQ(result.state, SolveState::CannotHold);

    triangle.loads = {{3, 10, 270}};
    quervale::Truss pressed = triangle.Build();
    test::SolveReport(pressed, &result);
    EXPECT_EQ(result.state, SolveState::Mechanism);

    // Members that cannot take part are still named after the one line.
    triangle.loads = {{3, 10, 0}};
    triangle.members.emplace_back(0, 0);
    quervale::Truss withStray = triangle.Build();
    EXPECT_EQ(test::SolveReport(withStray),
              std::string(kSupportsCannotHoldMessage) +
                  "\r\nMember #4 not solved: its ends are at no node\r\n");
}

TEST(Solve, ListsTheJointsFindingsFirstThenTheRestAndSaysWhere) {
    // The three-hinged arch with a bracket off its right hinge, 8 (20,3) on bars to P' and B,
    // 3 down at 8: the joints find the bracket (node 8: 0.6 * 78 + 3 = 0, 78 = -5, 58 = 4) and
    // stop; the whole truss gives the rest, listed in table order.
    Truss arch = {{{0, 0}, {4, 0}, {4, 3}, {8, 3}, {12, 3}, {12, 0}, {16, 0}, {20, 3}},
                  {{1, 2},
                   {1, 3},
                   {2, 3},
                   {3, 4},
                   {2, 4},
                   {7, 6},
                   {7, 5},
                   {6, 5},
                   {5, 4},
                   {6, 4},
                   {5, 8},
                   {7, 8}},
                  {{3, 12, 270}, {8, 3, 270}},
                  {{"hinge", 1}, {"hinge", 7}}};
    quervale::Truss model = arch.Build();
    SolveResult result;
    EXPECT_EQ(test::SolveReport(model, &result),
              "Member 58=4\r\nMember 78=-5\r\nMember 12=5\r\nMember 13=-13.75\r\n"
              "Member 23=-3.75\r\nMember 34=-11\r\nMember 24=6.25\r\nMember 67=-5\r\n"
              "Member 57=-6.25\r\nMember 56=3.75\r\nMember 45=-1\r\nMember 46=-6.25\r\n" +
                  std::string(kRemainingNote) + "\r\n");
    EXPECT_EQ(result.method, SolveMethod::Equilibrium);
    EXPECT_EQ(result.members[11].order, 1);
    EXPECT_EQ(result.members[1].order, 3);
    EXPECT_LE(test::LargestJointImbalance(model), 1e-9 * 15);
}

TEST(Solve, ShowsNoForceItCannotTrust) {
    // The largest load a double holds on rafters that rise 1 in 200: they would carry a
    // hundred times more. Nothing is solved, and the report says why rather than printing
    // infinity.
    Truss triangle{{{0, 0}, {4, 0}, {2, 0.01}},
                   {{1, 2}, {2, 3}, {3, 1}},
                   {{3, 1e308, 270}},
                   {{"hinge", 1}, {"roller", 2}}};
    quervale::Truss model = triangle.Build();
    SolveResult result;
    EXPECT_EQ(test::SolveReport(model, &result),
              "The forces are too large to compute: they pass the largest number there is.\r\n"
              "Member 12 not solved\r\nMember 23 not solved\r\nMember 13 not solved\r\n"
              "Support 1 not solved\r\nSupport 2 not solved\r\n");
    EXPECT_EQ(result.state, SolveState::NotReliable);

    // The other reasons, as a solve would leave them: a joint the forces found leave out of
    // balance, with what the joints met on the way; equations too near to singular; a
    // factorisation that failed.
    struct Case {
        Unreliability why;
        std::vector<JointMessage> messages;
        const char* first;
    };
    const Case cases[] = {
        {Unreliability::Unbalanced,
         {{2, 3, 0}, {3, 0, 1}},
         "The forces found do not balance node 3, so none is shown: the truss is too near a "
         "mechanism, or its sizes too extreme, to solve reliably.\r\n"
         "\r\nSomething went wrong at node 2 for member 13\r\nSomething wrong with the system?"
         "\r\nSomething went wrong at node 3 for support 1\r\nSomething wrong with the system?"
         "\r\n"},
        {Unreliability::NearMechanism,
         {},
         "The truss is too close to a mechanism for its forces to be found.\r\n"},
        {Unreliability::Unfactorised,
         {},
         "The equations of the whole truss could not be solved: there is not enough memory.\r\n"},
    };
    for (const Case& c : cases) {
        SolveResult unreliable = result;
        unreliable.unreliability = c.why;
        unreliable.unbalancedNode = 3;
        unreliable.jointMessages = c.messages;
        EXPECT_EQ(ReportText(unreliable, model),
                  std::string(c.first) +
                      "Member 12 not solved\r\nMember 23 not solved\r\nMember 13 not solved\r\n"
                      "Support 1 not solved\r\nSupport 2 not solved\r\n");
    }
}

} // namespace
} // namespace quervale
