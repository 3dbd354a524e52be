// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's line for each kind of element, with results current, stale and absent.
#include "results/ElementSummary.h"

#include <gtest/gtest.h>

namespace quervale {
namespace {

// Builds two nodes and member 1 between them with force -7.0711. Member 2 has an end at (9, 9),
// where no node lies. There is a force on node 2, a hinge with H 0.5, V -5 and its flag set, and a
// support of kind Other with the word "sled" at node 2 and its flag cleared.
Truss SolvedPair() {
    Truss truss;
    EXPECT_TRUE(truss.Add(Node{0, 0}));
    EXPECT_TRUE(truss.Add(Node{-2.5, 3}));
    EXPECT_TRUE(truss.Add(Member{0, {0, 0}, {-2.5, 3}, -7.0711}));
    EXPECT_TRUE(truss.Add(Member{0, {0, 0}, {9, 9}, 0}));
    EXPECT_TRUE(truss.Add(Force{-2.5, 3, 10, 270}));
    EXPECT_TRUE(truss.Add(Support{SupportKind::Hinge, "", true, 0.5, -5, 0, 0}));
    EXPECT_TRUE(truss.Add(Support{SupportKind::Other, "sled", false, 0, 0, -2.5, 3}));
    return truss;
}

TEST(ElementSummaryTest, NamesTheElementAndWhatTheSolveFound) {
    const Truss truss = SolvedPair();
    // The summary shows -7.0711 as −7.071, with the minus sign U+2212 instead of a hyphen.
    MemberResult compressed{-7.0711, 1, 1, 2, true, MemberFault::None};
    MemberResult unsolved{};
    struct Case {
        ElementKind kind;
        int number;
        ElementFindings findings;
        std::string expected;
    } cases[] = {
        {ElementKind::Member,
         1,
         {&compressed, false},
         "Member 1 (node 1 \u2013 node 2): \u22127.071, compression"},
        {ElementKind::Member,
         1,
         {&compressed, true},
         "Member 1 (node 1 \u2013 node 2): \u22127.071, compression (out of date)"},
        {ElementKind::Member, 1, {nullptr, false}, "Member 1 (node 1 \u2013 node 2)"},
        {ElementKind::Member, 2, {&unsolved, true}, "Member 2 (node 1 \u2013 no node)"},
        {ElementKind::Node, 2, {}, "Node 2 at (\u22122.5, 3)"},
        {ElementKind::Force, 1, {}, "Force 1: 10 at 270\u00b0 at (\u22122.5, 3)"},
        {ElementKind::Support, 1, {}, "Support 1, hinge: H = 0.5, V = \u22125"},
        {ElementKind::Support,
         1,
         {nullptr, true},
         "Support 1, hinge: H = 0.5, V = \u22125 (out of date)"},
        {ElementKind::Support, 2, {nullptr, true}, "Support 2, sled at (\u22122.5, 3)"},
    };
    // A true flag in the findings appends " (out of date)". A null result leaves only the member's
    // name and ends. A support whose flag is clear shows its point instead of its reactions. The
    // stream adds the expected text, so a failure names its case.
    for (const Case& c : cases)
        EXPECT_EQ(ElementSummary(truss, c.kind, c.number, c.findings), c.expected) << c.expected;
}

} // namespace
} // namespace quervale
