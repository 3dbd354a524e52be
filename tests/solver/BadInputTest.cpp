// SPDX-License-Identifier: GPL-3.0-or-later
// Models no one draws on purpose: nodes piled on one point, members and loads that touch no
// node, places and sizes at the ends of what a double holds. Never a crash, never a number
// that is not one, and a report that grows with the model, not faster.
#include "results/ResultsCsv.h"
#include "solver/Solve.h"

#include "Trusses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace quervale {
namespace {

using test::Truss;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The triangle of the first steps: hinge, roller, 10 down at the apex.
Truss Triangle() {
    return {{{0, 0}, {4, 0}, {2, 2}},
            {{1, 2}, {2, 3}, {3, 1}},
            {{3, 10, 270}},
            {{"hinge", 1}, {"roller", 2}}};
}

constexpr const char* kTriangleReport = "Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n";

struct BadCase {
    const char* name;
    Truss truss;
    const char* report;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

Truss With(Truss truss, const std::function<void(Truss&)>& change) {
    change(truss);
    return truss;
}

const BadCase kBadCases[] = {
    {"LoadOfNoFiniteSize",
     With(Triangle(),
          [](Truss& t) {
              t.loads.push_back({3, kNaN, 0});
          }),
     "Force 2 has no finite size or direction: the truss cannot carry it.\r\n"
     "Member 12 not solved\r\nMember 23 not solved\r\nMember 13 not solved\r\n"
     "Support 1 not solved\r\nSupport 2 not solved\r\n"},
    {"LoadAtAnEndlessAngle",
     With(Triangle(),
          [](Truss& t) {
              t.loads.push_back({3, 1, kInfinity});
          }),
     "Force 2 has no finite size or direction: the truss cannot carry it.\r\n"
     "Member 12 not solved\r\nMember 23 not solved\r\nMember 13 not solved\r\n"
     "Support 1 not solved\r\nSupport 2 not solved\r\n"},
    // Node 4 at infinity: a member to it, a support and a load on it take no part.
    {"MemberToANodeAtInfinity",
     With(Triangle(),
          [](Truss& t) {
              t.nodes.push_back({kInfinity, 0});
              t.members.emplace_back(3, 4);
          }),
     "Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n"
     "Member 34 not solved: an end is at no finite place\r\n"},
    {"SupportAtANodeAtInfinity",
     With(Triangle(),
          [](Truss& t) {
              t.nodes.push_back({kInfinity, 0});
              t.supports.push_back({"hinge", 4});
          }),
     "Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n"
     "Support 3 not solved: it is at no finite place\r\n"},
    {"LoadAtANodeAtInfinity",
     With(Triangle(),
          [](Truss& t) {
              t.nodes.push_back({0, -kInfinity});
              t.loads.push_back({4, 1, 90});
          }),
     "Force 2 is at no finite place: the truss cannot carry it.\r\n"
     "Member 12 not solved\r\nMember 23 not solved\r\nMember 13 not solved\r\n"
     "Support 1 not solved\r\nSupport 2 not solved\r\n"},
    // A node at no number at all: whatever points at it finds no node.
    {"MemberToANodeAtNaN",
     With(Triangle(),
          [](Truss& t) {
              t.nodes.push_back({kNaN, 1});
              t.members.emplace_back(3, 4);
          }),
     "Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n"
     "Member 3 not solved: one end is at no node\r\n"},
    // Free nodes, alone or piled up, are no joints and change nothing.
    {"FreeNodes",
     With(Triangle(),
          [](Truss& t) {
              for (int i = 0; i < 5; ++i)
                  t.nodes.push_back({50, 50});
              t.nodes.push_back({-7, 3});
          }),
     kTriangleReport},
};

class RefusesBadInputPlainly : public ::testing::TestWithParam<BadCase> {};

TEST_P(RefusesBadInputPlainly, LineByLine) {
    const BadCase& c = GetParam();
    quervale::Truss model = c.truss.Build();
    EXPECT_EQ(test::SolveReport(model), c.report);
}

INSTANTIATE_TEST_SUITE_P(Solve, RefusesBadInputPlainly, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Solve, SaysASupportWhereNoNodeIsHoldsNothing) {
    // The triangle does not need it, and is solved without it.
    quervale::Truss model = Triangle().Build();
    Support stray;
    SetKindFromWord(stray, "roller");
    stray.X = 9;
    stray.Y = 9;
    ASSERT_TRUE(model.Add(stray));
    EXPECT_EQ(test::SolveReport(model),
              std::string(kTriangleReport) + "Support 3 not solved: it is at no node\r\n");
}

TEST(Solve, GivesTheSameForcesAtEveryScale) {
    // Forces come from directions alone, so the triangle drawn a billion billion times larger
    // or smaller carries the same; near the ends of the doubles the lengths are found without
    // squaring and differences without overflowing.
    for (double scale : {1e-300, 1e-160, 1e-3, 1e160, 1e300}) {
        Truss triangle = Triangle();
        for (Node& node : triangle.nodes) {
            node.X *= scale;
            node.Y *= scale;
        }
        quervale::Truss model = triangle.Build();
        EXPECT_EQ(test::SolveReport(model), kTriangleReport) << scale;
    }
    Truss wide = Triangle();
    wide.nodes = {{-1e308, 0}, {1e308, 0}, {0, 1e308}};
    quervale::Truss model = wide.Build();
    EXPECT_EQ(test::SolveReport(model), "Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n");
}

TEST(Solve, PrintsHugeAndTinyForcesAsNumbersOrNotAtAll) {
    // The smallest double has no halves to share between two supports: that answer cannot
    // balance, and nothing is shown.
    struct Case {
        double load;
        SolveState state;
    };
    for (Case c : {Case{1e308, SolveState::Solved}, Case{1e300, SolveState::Solved},
                   Case{1e-300, SolveState::Solved}, Case{5e-324, SolveState::NotReliable}}) {
        const double load = c.load;
        Truss triangle = Triangle();
        triangle.loads = {{3, load, 270}};
        quervale::Truss model = triangle.Build();
        SolveResult result;
        std::string report = test::SolveReport(model, &result);
        EXPECT_EQ(result.state, c.state) << load;
        // The tables of the CSV file and the PDF report show the same values.
        std::string lower = report + ResultsCsv(model, result);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        EXPECT_EQ(lower.find("nan"), std::string::npos) << lower;
        EXPECT_EQ(lower.find("inf"), std::string::npos) << lower;
        for (int k = 1; k <= model.memberCount(); ++k)
            EXPECT_TRUE(std::isfinite(model.member(k).Thrust)) << load;
    }
}

TEST(Solve, KeepsEveryLineShortWhenNodesPileUpOnOnePoint) {
    // 2,000 nodes on one point and as many members from it to itself, beside the triangle:
    // each member is named by the first node at each end, as a model with one node per point
    // always was, so the report grows by one short line per member.
    Truss pile = Triangle();
    constexpr int kPile = 2000;
    for (int i = 0; i < kPile; ++i)
        pile.nodes.push_back({9, 9});
    for (int i = 0; i < kPile; ++i)
        pile.members.emplace_back(4, 5 + i % 7);
    quervale::Truss model = pile.Build();
    const std::string report = test::SolveReport(model);
    EXPECT_EQ(report.rfind(kTriangleReport, 0), 0u);
    std::istringstream lines(report.substr(std::string(kTriangleReport).size()));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_EQ(line, "Member 44 not solved: both ends are at one point\r");
    EXPECT_EQ(count, kPile);
}

} // namespace
} // namespace quervale
