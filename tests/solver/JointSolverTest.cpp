// SPDX-License-Identifier: GPL-3.0-or-later
// Reports of trusses the joint passes cannot simply solve: mechanisms, loads on no node,
// redundant members, members that cannot take part, and joints that share a point.
#include "solver/JointSolver.h"
#include "solver/Solve.h"

#include "Trusses.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quervale {
namespace {

using test::Truss;

TEST(SolvePair, SplitsAForceBetweenTwoDirectionsButNotBetweenParallelOnes) {
    // 5 along +x and -7.071 along 45 degrees balance (0, 5).
    double r = std::sqrt(0.5);
    auto pair = JointSolver::SolvePair({1, 0}, {r, r}, {0, 5});
    ASSERT_TRUE(pair.has_value());
    EXPECT_NEAR(pair->first, 5, 1e-12);
    EXPECT_NEAR(pair->second, -std::sqrt(50.0), 1e-12);

    // Two members in line through a joint, with the ten-digit constant: D is about 4.1e-10.
    double theta = 3.141592654;
    EXPECT_FALSE(JointSolver::SolvePair({1, 0}, {std::cos(theta), std::sin(theta)}, {0, 10}));
    EXPECT_FALSE(JointSolver::SolvePair({0, 1}, {0, -1}, {3, 0})); // a member over a roller
}

struct ReportCase {
    const char* name;
    Truss truss;
    const char* report;
};

void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

// The square 1 (0,0), 2 (4,0), 3 (4,3), 4 (0,3).
const std::vector<Node> kSquare = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};

const ReportCase kReportCases[] = {
    // No diagonal, pushed sideways at node 4: four members and three reaction components
    // against eight equations. The panel leans over: nodes 3 and 4 move, while the hinge and
    // the bottom chord hold nodes 1 and 2. Nothing is solved, though the reactions alone
    // would balance the load.
    {"Mechanism",
     {kSquare, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {{4, 6, 0}}, {{"hinge", 1}, {"roller", 2}}},
     "The truss can move: it is a mechanism.\r\nNodes that can move: 3, 4\r\n"
     "Member 12 not solved\r\nMember 23 not solved\r\nMember 34 not solved\r\n"
     "Member 14 not solved\r\nSupport 1 not solved\r\nSupport 2 not solved\r\n"},
    // A sideways 4 where no node is: it acts on nothing the truss has, so nothing is solved
    // rather than a truss without the load the user placed.
    {"LoadWhereNoNodeIs",
     {{{0, 0}, {4, 0}, {8, 0}},
      {{1, 2}, {2, 3}},
      {{0, 4, 0, {2, 0}}},
      {{"hinge", 1}, {"roller", 2}, {"roller", 3}}},
     "Force 1 is at no node: the truss cannot carry it.\r\n"
     "Member 12 not solved\r\nMember 23 not solved\r\n"
     "Support 1 not solved\r\nSupport 2 not solved\r\nSupport 3 not solved\r\n"},
    // Two bars in line under a load at the middle joint: it can drop, as far as the bars
    // first order goes, however small the load.
    {"BarsInLine",
     {{{0, 0}, {2, 0}, {4, 0}}, {{1, 2}, {2, 3}}, {{2, 10, 270}}, {{"hinge", 1}, {"roller", 3}}},
     "The truss can move: it is a mechanism.\r\nNodes that can move: 2\r\n"
     "Member 12 not solved\r\nMember 23 not solved\r\n"
     "Support 1 not solved\r\nSupport 2 not solved\r\n"},
    // Both diagonals: one member too many. With EA the same for every member the stiffness
    // method gives (exact elimination of the displacements) 5/6, -75/8, 5/6, 5/8, -25/24 and
    // -25/24: each diagonal pushes, and the vertical under the load takes most of it.
    {"StaticallyIndeterminate",
     {kSquare,
      {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}},
      {{3, 10, 270}},
      {{"hinge", 1}, {"roller", 2}}},
     "Statically indeterminate: 1 more member or support than needed. Forces from the "
     "stiffness method, every member with the same EA.\r\n"
     "Member 12=0.833\r\nMember 23=-9.375\r\nMember 34=0.833\r\nMember 14=0.625\r\n"
     "Member 13=-1.042\r\nMember 24=-1.042\r\n"},
    // A bar between two pins with no load: its force and the pins' H are one unknown seen
    // three ways, and with nothing to stretch it the bar carries nothing.
    {"BarBetweenTwoPins",
     {{{0, 0}, {4, 0}}, {{1, 2}}, {}, {{"hinge", 1}, {"hinge", 2}}},
     "Statically indeterminate: 1 more member or support than needed. Forces from the "
     "stiffness method, every member with the same EA.\r\nMember 12=0\r\n"},
    // Hinge and roller on one vertical line: the roller cannot stop the square turning about
    // the hinge, which moves every node but the hinge's.
    {"HingeAndRollerOnAVerticalLine",
     {kSquare,
      {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}},
      {{4, 10, 270}},
      {{"hinge", 1}, {"roller", 4}}},
     "The truss can move: it is a mechanism.\r\nNodes that can move: 2, 3, 4\r\n"
     "Member 12 not solved\r\nMember 23 not solved\r\nMember 34 not solved\r\n"
     "Member 14 not solved\r\nMember 13 not solved\r\n"
     "Support 1 not solved\r\nSupport 2 not solved\r\n"},
    // Node 4 shares the apex with node 3: the first node at each end names the members, and
    // the second node's visit finds everything known and balanced.
    {"TwoNodesAtOnePoint",
     {{{0, 0}, {4, 0}, {2, 2}, {2, 2}},
      {{1, 2}, {2, 3}, {3, 1}},
      {{3, 10, 270}},
      {{"hinge", 1}, {"roller", 2}}},
     "Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n"},
    // Member 4 has both ends at node 3, member 5 touches no node and member 6 has one end in
    // the air: none of them takes part, each says why, and the triangle is solved.
    {"MembersThatCannotTakePart",
     {{{0, 0}, {4, 0}, {2, 2}},
      {{1, 2}, {2, 3}, {3, 1}, {3, 3}, {0, 0}, {3, 0}},
      {{3, 10, 270}},
      {{"hinge", 1}, {"roller", 2}}},
     "Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n"
     "Member 33 not solved: both ends are at one point\r\n"
     "Member #5 not solved: its ends are at no node\r\n"
     "Member 3 not solved: one end is at no node\r\n"},
    // A bar between two otherwise free nodes floats: the triangle is sound, but the truss as a
    // whole can move.
    {"FloatingBar",
     {{{0, 0}, {4, 0}, {2, 2}, {20, 0}, {22, 0}},
      {{1, 2}, {2, 3}, {3, 1}, {4, 5}},
      {{3, 10, 270}},
      {{"hinge", 1}, {"roller", 2}}},
     "The truss can move: it is a mechanism.\r\nNodes that can move: 4, 5\r\n"
     "Member 12 not solved\r\nMember 23 not solved\r\nMember 13 not solved\r\n"
     "Member 45 not solved\r\nSupport 1 not solved\r\nSupport 2 not solved\r\n"},
};

class ReportsWhatItCannotSolve : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportsWhatItCannotSolve, LineByLine) {
    const ReportCase& c = GetParam();
    quervale::Truss model = c.truss.Build();
    for (int k = 1; k <= model.memberCount(); ++k)
        model.member(k).Thrust = 42; // an earlier solve's value
    SolveResult solved;
    EXPECT_EQ(test::SolveReport(model, &solved), c.report);
    for (int k = 1; k <= model.memberCount(); ++k) {
        if (!solved.members[k].solved) {
            EXPECT_EQ(model.member(k).Thrust, 42) << "member " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Solve, ReportsWhatItCannotSolve, ::testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quervale
