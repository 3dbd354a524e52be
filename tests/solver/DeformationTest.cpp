// SPDX-License-Identifier: GPL-3.0-or-later
// Displacements and elongations from the members' EA, and EA's part in the forces: trusses
// worked by hand, and what changes and what does not when one member is made stiffer.
#include "solver/Solve.h"

#include "Trusses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace quervale {
namespace {

using test::Bearing;
using test::Load;
using test::Truss;

struct Displacement {
    double dx;
    double dy;
};

struct DeformationCase {
    const char* name;
    Truss truss;
    std::vector<double> ea; // per member, 0 for the model's default
    double defaultEa;
    std::vector<std::optional<Displacement>> displacements; // per node; none off every joint
    std::vector<double> elongations;                        // per member
    SolveMethod method;
};

void PrintTo(const DeformationCase& c, std::ostream* os) {
    *os << c.name;
}

const double kRoot2 = std::sqrt(2.0);

// By hand, from e = N L / EA and each bar's elongation as the displacement of its ends along it.
const DeformationCase kDeformationCases[] = {
    // Hinge at (0,0), roller at (4,0), 10 toward +x at the roller: N = 10, e = 10 * 4 / 2 = 20,
    // all of it the roller's dx. Node 3 has nothing at it, so it is no joint and has no
    // displacement.
    {"SingleBarOnHingeAndRoller",
     {{{0, 0}, {4, 0}, {9, 9}}, {{1, 2}}, {{2, 10, 0}}, {{"hinge", 1}, {"roller", 2}}},
     {2},
     1,
     {Displacement{0, 0}, Displacement{20, 0}, std::nullopt},
     {20},
     SolveMethod::Joints},
    // Hinges at (0,0) and (2,0), 10 down at the apex (1,1). The joint gives N = -10 / sqrt 2
    // in each bar, so e = N sqrt 2 / EA = -10 / 4 = -2.5 with the default EA of 4. By symmetry
    // the apex moves straight down, and a bar along (1,1)/sqrt 2 shortens by dy / sqrt 2:
    // dy = sqrt 2 * e = -2.5 sqrt 2.
    {"TwoBarsAt45Degrees",
     {{{0, 0}, {2, 0}, {1, 1}}, {{1, 3}, {2, 3}}, {{3, 10, 270}}, {{"hinge", 1}, {"hinge", 2}}},
     {0, 0},
     4,
     {Displacement{0, 0}, Displacement{0, 0}, Displacement{0, -2.5 * kRoot2}},
     {-2.5, -2.5},
     SolveMethod::Joints},
    // The same with a post from (1,0), hinged too: one redundant. The apex moves straight down
    // by dy; each diagonal (k = EA / L = 1 / sqrt 2) resists with k / 2 vertically, the post
    // (k = 1) with 1, so dy = -10 / (1 + 1 / sqrt 2) = -(20 - 10 sqrt 2). The post lengthens by
    // dy and each diagonal by dy / sqrt 2.
    {"TwoBarsAndAPost",
     {{{0, 0}, {2, 0}, {1, 1}, {1, 0}},
      {{1, 3}, {2, 3}, {4, 3}},
      {{3, 10, 270}},
      {{"hinge", 1}, {"hinge", 2}, {"hinge", 4}}},
     {0, 0, 0},
     1,
     {Displacement{0, 0}, Displacement{0, 0}, Displacement{0, -(20 - 10 * kRoot2)},
      Displacement{0, 0}},
     {-(20 - 10 * kRoot2) / kRoot2, -(20 - 10 * kRoot2) / kRoot2, -(20 - 10 * kRoot2)},
     SolveMethod::Stiffness},
};

class Deformation : public testing::TestWithParam<DeformationCase> {};

TEST_P(Deformation, MatchesTheHandWorking) {
    const DeformationCase& c = GetParam();
    quervale::Truss truss = c.truss.Build();
    for (int k = 1; k <= truss.memberCount(); ++k)
        truss.member(k).Reserved = c.ea[static_cast<std::size_t>(k - 1)];
    const SolveResult result = Solve(truss, {.defaultEa = c.defaultEa, .displacements = true});
    ASSERT_EQ(result.state, SolveState::Solved);
    EXPECT_EQ(result.method, c.method);
    ASSERT_TRUE(result.displacementsFound);
    ASSERT_EQ(result.nodes.count(), truss.nodeCount());
    for (int n = 1; n <= truss.nodeCount(); ++n) {
        const std::optional<Displacement>& expected =
            c.displacements[static_cast<std::size_t>(n - 1)];
        const NodeResult& found = result.nodes[n];
        ASSERT_EQ(found.found, expected.has_value()) << "node " << n;
        if (!expected)
            continue;
        EXPECT_NEAR(found.dx, expected->dx, 1e-9) << "node " << n;
        EXPECT_NEAR(found.dy, expected->dy, 1e-9) << "node " << n;
    }
    for (int k = 1; k <= truss.memberCount(); ++k)
        EXPECT_NEAR(result.members[k].elongation, c.elongations[static_cast<std::size_t>(k - 1)],
                    1e-9)
            << "member " << k;

    // Without the question, nothing is found and nothing is kept for the nodes.
    const SolveResult plain = Solve(truss, {.defaultEa = c.defaultEa});
    EXPECT_FALSE(plain.displacementsFound);
    EXPECT_EQ(plain.nodes.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(HandWorked, Deformation, testing::ValuesIn(kDeformationCases),
                         [](const auto& info) { return info.param.name; });

std::vector<double> Forces(const SolveResult& result) {
    std::vector<double> forces;
    for (const MemberResult& member : result.members)
        forces.push_back(member.force);
    return forces;
}

// A stiffer post takes more of the load, and the reactions still balance it; a statically
// determinate truss has the same forces to the last bit whatever its members' EA.
TEST(Deformation, OnlyIndeterminateForcesDependOnEa) {
    quervale::Truss propped = kDeformationCases[2].truss.Build();
    const SolveResult even = Solve(propped);
    propped.member(3).Reserved = 3;
    const SolveResult stiffPost = Solve(propped);
    ASSERT_EQ(stiffPost.state, SolveState::Solved);
    ASSERT_EQ(stiffPost.method, SolveMethod::Stiffness);
    // The apex moves down by 10 / (3 + 1 / sqrt 2); the post takes 3 times that.
    const double post = -30 / (3 + 1 / kRoot2);
    EXPECT_NEAR(stiffPost.members[3].force, post, 1e-9);
    EXPECT_NEAR(even.members[3].force, -(20 - 10 * kRoot2), 1e-9);
    EXPECT_NEAR(stiffPost.members[1].force, -(10 + post) / kRoot2, 1e-9);
    double h = 0;
    double v = 0;
    for (const SupportResult& support : stiffPost.supports) {
        h += support.H;
        v += support.V;
    }
    EXPECT_NEAR(h, 0, 1e-9);
    EXPECT_NEAR(v, -10, 1e-9) << "V is positive downward";

    quervale::Truss pratt = test::Pratt(6, 3, 4, 10).Build();
    const SolveResult before = Solve(pratt, {.displacements = true});
    for (int k = 1; k <= pratt.memberCount(); ++k)
        pratt.member(k).Reserved = k % 2 == 0 ? 7 : 0.25;
    const SolveResult after = Solve(pratt, {.defaultEa = 3, .displacements = true});
    ASSERT_EQ(after.state, SolveState::Solved);
    EXPECT_EQ(Forces(after), Forces(before));
    for (int s = 1; s <= pratt.supportCount(); ++s) {
        EXPECT_EQ(after.supports[s].H, before.supports[s].H);
        EXPECT_EQ(after.supports[s].V, before.supports[s].V);
    }
    EXPECT_NE(after.nodes[2].dy, before.nodes[2].dy) << "the displacements do depend on EA";
}

// A member's own EA is taken only when it is a usable stiffness; anything else falls back to the
// model's default, as a file from before EA was kept holds 0 there.
TEST(Deformation, AMemberWithoutAUsableEaTakesTheDefault) {
    quervale::Truss bar = kDeformationCases[0].truss.Build();
    for (double reserved : {0.0, -2.0, std::nan(""), HUGE_VAL}) {
        bar.member(1).Reserved = reserved;
        const SolveResult result = Solve(bar, {.defaultEa = 8, .displacements = true});
        ASSERT_TRUE(result.displacementsFound) << reserved;
        EXPECT_NEAR(result.nodes[2].dx, 10 * 4 / 8.0, 1e-12) << reserved;
        EXPECT_NEAR(result.members[1].elongation, 10 * 4 / 8.0, 1e-12) << reserved;
    }
}

// A truss that is not solved moves by nothing anyone can show.
TEST(Deformation, NoneForATrussThatIsNotSolved) {
    const quervale::Truss mechanism = Truss{
        {{0, 0}, {4, 0}, {2, 2}, {6, 2}},
        {{1, 2}, {2, 3}, {3, 1}, {3, 4}},
        {{4, 10, 270}},
        {{"hinge", 1}, {"roller", 2}}}.Build();
    const SolveResult result = Solve(mechanism, {.displacements = true});
    ASSERT_EQ(result.state, SolveState::Mechanism);
    EXPECT_FALSE(result.displacementsFound);
    EXPECT_EQ(result.nodes.count(), 0);
}

} // namespace
} // namespace quervale
