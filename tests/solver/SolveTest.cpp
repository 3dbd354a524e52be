// Solve on whole trusses: hand-checked forces and reactions, the report, and what it must admit.
#include "solver/Solve.h"

#include "model/Geometry.h"
#include "model/NumberText.h"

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
};

void PrintTo(const SolvedCase& c, std::ostream* os) {
    *os << c.name;
}

double Tolerance(double expected) {
    return 1e-7 * std::max(1.0, std::abs(expected));
}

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
};

class SolvesTrusses : public ::testing::TestWithParam<SolvedCase> {};

TEST_P(SolvesTrusses, WithHandCheckedForcesAndBalancedJoints) {
    const SolvedCase& c = GetParam();
    quervale::Truss model = c.truss.Build();
    std::string report = test::SolveReport(model);
    EXPECT_EQ(report.find("not solved"), std::string::npos) << report;
    EXPECT_EQ(report.find("wrong"), std::string::npos) << report;
    ASSERT_EQ(model.memberCount(), static_cast<int>(c.thrust.size()));
    for (int k = 1; k <= model.memberCount(); ++k) {
        double expected = c.thrust[static_cast<std::size_t>(k - 1)];
        EXPECT_NEAR(model.member(k).Thrust, expected, Tolerance(expected)) << "member " << k;
    }
    for (int s = 1; s <= model.supportCount(); ++s) {
        const Support& support = model.support(s);
        const Reaction& expected = c.reactions[static_cast<std::size_t>(s - 1)];
        EXPECT_TRUE(support.Solved) << "support " << s;
        if (IsHinge(support)) {
            EXPECT_NEAR(support.H, expected.H, Tolerance(expected.H)) << "support " << s;
        }
        EXPECT_NEAR(support.V, expected.V, Tolerance(expected.V)) << "support " << s;
    }
    double largestLoad = 0;
    for (const Load& load : c.truss.loads)
        largestLoad = std::max(largestLoad, std::abs(load.magnitude));
    EXPECT_LE(test::LargestJointImbalance(model), 1e-6 * largestLoad);
}

INSTANTIATE_TEST_SUITE_P(Solve, SolvesTrusses, ::testing::ValuesIn(kSolvedCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    ASSERT_TRUE(model.AddMember({0, {50, 50}, {60, 50}, 42})); // no joint reaches it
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

} // namespace
} // namespace quervale
