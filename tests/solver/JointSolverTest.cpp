// The joint passes where they cannot simply solve: messages, waiting joints, members and
// supports left unsolved, and joints that share a point.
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
    // No diagonal, pushed sideways at node 4: a mechanism. The whole truss gives H = -6,
    // V1 = 4.5, V2 = -4.5. Node 1 solves 12 = 6, 14 = 4.5; node 2 has only the vertical 23
    // left against a sideways 6: reported, and the pass ends. The next pass goes on: node 3
    // gives 23 = 34 = 0, and node 4, with everything known, is out of balance by (6, -4.5).
    {"MechanismReportsBothJoints",
     {kSquare, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {{4, 6, 0}}, {{"hinge", 1}, {"roller", 2}}},
     "Member 12=6\r\nMember 14=4.5\r\n"
     "\r\nSomething went wrong at node 2 for member 23\r\nSomething wrong with the system?"
     "\r\nMember 23=0\r\nMember 34=0\r\n"
     "\r\nSomething went wrong at node 4\r\nSomething wrong with the system?"},
    // A sideways 4 where no node is: the hinge takes it, the bars pass it on, and the last
    // roller is asked for an x force it cannot give.
    {"UnknownReactionThatCannotBalance",
     {{{0, 0}, {4, 0}, {8, 0}},
      {{1, 2}, {2, 3}},
      {{0, 4, 0, {2, 0}}},
      {{"hinge", 1}, {"roller", 2}, {"roller", 3}}},
     "Member 12=4\r\nMember 23=4\r\n"
     "\r\nSomething went wrong at node 3 for support 3\r\nSomething wrong with the system?"
     "\r\nSupport 3 not solved\r\n"},
    // Two bars in line under a load at the middle joint: the end joints cannot hold the
    // supports' reactions with horizontal bars, and the middle joint cannot split its load
    // between two bars in line, so it waits rather than dividing by almost nothing.
    {"BarsInLine",
     {{{0, 0}, {2, 0}, {4, 0}}, {{1, 2}, {2, 3}}, {{2, 10, 270}}, {{"hinge", 1}, {"roller", 3}}},
     "\r\nSomething went wrong at node 1 for member 12\r\nSomething wrong with the system?"
     "\r\nSomething went wrong at node 3 for member 23\r\nSomething wrong with the system?"
     "\r\nMember 12 not solved\r\nMember 23 not solved\r\n"},
    // Both diagonals: one member too many, every joint keeps three unknowns.
    {"StaticallyIndeterminate",
     {kSquare,
      {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 4}},
      {{3, 10, 270}},
      {{"hinge", 1}, {"roller", 2}}},
     "Member 12 not solved\r\nMember 23 not solved\r\nMember 34 not solved\r\n"
     "Member 14 not solved\r\nMember 13 not solved\r\nMember 24 not solved\r\n"},
    // A bar between two pins: its force and the pins' H are one unknown seen three ways.
    {"BarBetweenTwoPins",
     {{{0, 0}, {4, 0}}, {{1, 2}}, {}, {{"hinge", 1}, {"hinge", 2}}},
     "Member 12 not solved\r\nSupport 1 not solved\r\nSupport 2 not solved\r\n"},
    // Hinge and roller on one vertical line with the load on that line: the braced square
    // solves where it can, but how the load splits between member 14 and the two supports
    // is not for statics to say.
    {"LoadSplitOnAVerticalLine",
     {kSquare,
      {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}},
      {{4, 10, 270}},
      {{"hinge", 1}, {"roller", 4}}},
     "Member 12=0\r\nMember 23=0\r\nMember 34=0\r\nMember 13=0\r\n"
     "Member 14 not solved\r\nSupport 1 not solved\r\nSupport 2 not solved\r\n"},
    // Node 4 shares the apex with node 3: both numbers name the members there, the second
    // joint finds everything known and balanced.
    {"TwoNodesAtOnePoint",
     {{{0, 0}, {4, 0}, {2, 2}, {2, 2}},
      {{1, 2}, {2, 3}, {3, 1}},
      {{3, 10, 270}},
      {{"hinge", 1}, {"roller", 2}}},
     "Member 12=5\r\nMember 134=-7.071\r\nMember 234=-7.071\r\n"},
    // Member 4 has both ends at node 3, member 5 touches no node, and member 6 joins two
    // otherwise free nodes: none of them is solved, and the triangle is unaffected.
    {"MembersNoJointSolves",
     {{{0, 0}, {4, 0}, {2, 2}, {20, 0}, {22, 0}},
      {{1, 2}, {2, 3}, {3, 1}, {3, 3}, {0, 0}, {4, 5}},
      {{3, 10, 270}},
      {{"hinge", 1}, {"roller", 2}}},
     "Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n"
     "Member 33 not solved\r\nMember  not solved\r\nMember 45 not solved\r\n"},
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
