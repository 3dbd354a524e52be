// SPDX-License-Identifier: GPL-3.0-or-later
// The truss's tables, counts and queries, the support kinds, member names, line ends, and the
// view's scale derived from its text.
#include "model/Model.h"
#include "../support/ScaleTextCases.h"
#include "model/LineEnd.h"
#include "model/MemberName.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quervale {
namespace {

// Adds the nodes in the given order, so they take numbers from 1 up. Element 0 is the table's zero
// element.
Truss WithNodes(std::initializer_list<Node> nodes) {
    Truss truss;
    for (const Node& n : nodes)
        EXPECT_TRUE(truss.Add(n));
    return truss;
}

// The kind comes from the word through SetKindFromWord, and the support keeps the word as given.
Support OfKind(const char* word) {
    Support support;
    SetKindFromWord(support, word);
    return support;
}

TEST(Truss, StartsEmptyWithAZeroElementInEveryTable) {
    Model model;
    EXPECT_EQ(model.truss.nodeCount(), 0);
    EXPECT_EQ(model.truss.reactionLabelCount(), 0);
    // Element 0 can be read even when the table is empty, and it holds zeros.
    EXPECT_EQ(model.truss.node(0).X, 0);
    // std::as_const picks the const overload of support, the one a read-only caller uses.
    EXPECT_EQ(KindWord(std::as_const(model.truss).support(0)), "");
    // A new view's scale text is "1000", and its scale is read from that text.
    EXPECT_EQ(model.view.scale(), 1000);
    EXPECT_EQ(model.view.scaleText(), "1000");
}

TEST(Truss, FindNodeComparesExactlyAndNeverMatchesElementZero) {
    Truss truss = WithNodes({{1, 2}, {5, 5}, {1, 2}});
    EXPECT_EQ(truss.FindNode({1, 2}), 1); // the lower of two nodes at one point
    EXPECT_EQ(truss.FindNode({5, 5}), 2);
    EXPECT_EQ(truss.FindNode({1, 2.0000001}), 0);
    // (0, 0) is where element 0 sits, yet the result is 0 meaning not found, because element 0 is
    // never searched.
    EXPECT_EQ(truss.FindNode({0, 0}), 0);
    EXPECT_FALSE(SamePoint({1, 2}, {1, 2.0000001}));
    // Under == a negative zero equals zero, so the two points match.
    EXPECT_TRUE(SamePoint({0.0, 1}, {-0.0, 1}));
}

// Squares of ends 1E+160 apart pass the largest double and squares of ends 1E-170 apart vanish;
// only a member longer than the largest double has no length.
TEST(Truss, MemberLength) {
    struct Case {
        Point end1;
        Point end2;
        double length;
    };
    for (const Case& c : {
             Case{{0, 0}, {3, 4}, 5},
             Case{{2, 2}, {2, 2}, 0},
             Case{{0, 0}, {4e160, 0}, 4e160},
             Case{{0, 0}, {3e160, -4e160}, 5e160},
             Case{{-1e300, 1e300}, {2e300, -3e300}, 5e300},
             Case{{0, 0}, {3e-170, 4e-170}, 5e-170},
             Case{{-1.5e308, 0}, {1.5e308, 0}, std::numeric_limits<double>::infinity()},
         })
        EXPECT_DOUBLE_EQ(MemberLength({0, c.end1, c.end2, 0}), c.length)
            << c.end2.X << " " << c.end2.Y;
}

TEST(MemberName, TheFirstNodesAtItsEndsInAscendingOrderOrItsOwnNumber) {
    struct Case {
        int member, node1, node2;
        const char* name;
    };
    // The node numbers are joined in ascending order. When one is 0 only the other is used, and
    // when both are 0 the name is "#" and the member number. "3276632767" is the longest name in
    // these cases.
    const Case cases[] = {
        {1, 1, 2, "12"}, {1, 2, 1, "12"},         {7, 2, 12, "212"},
        {7, 4, 4, "44"}, {7, 0, 3, "3"},          {7, 3, 0, "3"},
        {5, 0, 0, "#5"}, {32767, 0, 0, "#32767"}, {1, 32767, 32766, "3276632767"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MemberName(c.member, c.node1, c.node2), c.name) << c.name;
        // The buffer is not initialised. WriteMemberName returns how many characters it wrote, and
        // only those are read.
        std::array<char, kMemberNameSize> buffer;
        EXPECT_EQ(
            std::string(buffer.data(), WriteMemberName(buffer.data(), c.member, c.node1, c.node2)),
            c.name);
    }
}

TEST(LineEnd, TheProgramsLineEndsAndTheLineFeedsWidgetsShow) {
    struct Case {
        std::string_view text;  // as the program writes it
        std::string_view shown; // with line feeds
        std::vector<std::string_view> lines;
    };
    const Case cases[] = {
        {"", "", {}},
        {"one", "one", {"one"}},
        {"one\r\ntwo\r\n", "one\ntwo\n", {"one", "two"}},
        {"one\r\n\r\ntwo", "one\n\ntwo", {"one", "", "two"}},
        // A CR or a line feed alone is no line end of the program's.
        {"a\rb\r\r\nc", "a\rb\r\nc", {"a\rb\r", "c"}},
        {"a\nb\r\n", "a\nb\n", {"a\nb"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithLineFeeds(c.text), c.shown) << c.text;
        EXPECT_EQ(LinesOf(c.text), c.lines) << c.text;
    }
    // A widget's text written back: every line feed is a line end.
    EXPECT_EQ(WithLineEnds("one\ntwo\n\n"), "one\r\ntwo\r\n\r\n");
    // Text holding only CR LF line ends survives the trip out to a widget and back.
    EXPECT_EQ(WithLineEnds(WithLineFeeds("Member 12=5\r\nMember 13=-7.071\r\n")),
              "Member 12=5\r\nMember 13=-7.071\r\n");
}

TEST(Truss, RemovalKeepsTheOrderOfTheRest) {
    Truss truss = WithNodes({{1, 0}, {2, 0}, {3, 0}});
    // Node numbers count from 1, so this removes the node at x 2, and node 3 moves down to number
    // 2.
    truss.Remove<Node>(2);
    ASSERT_EQ(truss.nodeCount(), 2);
    EXPECT_EQ(truss.node(1).X, 1);
    EXPECT_EQ(truss.node(2).X, 3);
}

TEST(Truss, ReactionLabelsFollowTheSupportsByOneRule) {
    Truss truss;
    for (const char* kind : {"roller", "hinge", "Hinge", "roller"})
        ASSERT_TRUE(truss.Add(OfKind(kind)));
    // The counts are 1 for a roller, 2 for a hinge and 1 for "Hinge": 1 + 2 + 1 + 1 = 5.
    EXPECT_EQ(truss.reactionLabelCount(), 5); // "Hinge" is not a hinge
    // Removing support 2, the hinge, takes two labels away. "Hinge" then becomes support 2.
    truss.Remove<Support>(2);
    EXPECT_EQ(truss.reactionLabelCount(), 3);
    // Take removes support 2 and returns it, so "Hinge" leaves with its one label.
    Support taken = truss.Take<Support>(2);
    EXPECT_EQ(KindWord(taken), "Hinge");
    EXPECT_EQ(truss.reactionLabelCount(), 2);
    // Every other way a support comes or goes keeps the count too.
    truss.Insert(1, OfKind("hinge"));
    EXPECT_EQ(truss.reactionLabelCount(), 4);
    Support roller = OfKind("roller");
    // Exchange swaps the two supports, so the hinge at number 1 comes out into the variable and
    // the count drops by one.
    truss.Exchange(1, roller);
    EXPECT_EQ(KindWord(roller), "hinge");
    EXPECT_EQ(truss.reactionLabelCount(), 3);
    Table<Support> hinges(3, OfKind("hinge"));
    // The whole table is swapped. The truss now holds three hinges (6 labels), and the local table
    // holds the three rollers it had before.
    truss.ExchangeTable(hinges);
    EXPECT_EQ(truss.reactionLabelCount(), 6);
    EXPECT_EQ(hinges.count(), 3);
    truss.Reset();
    EXPECT_EQ(truss.reactionLabelCount(), 0);
}

TEST(Truss, SupportKindsKeepTheWordTheyWereGiven) {
    struct Case {
        const char* word;
        SupportKind kind;
    };
    // Kind words match exactly and with case: "Hinge", an empty word and any other word are Other,
    // yet the word is kept.
    for (Case c : {Case{"hinge", SupportKind::Hinge}, Case{"roller", SupportKind::Roller},
                   Case{"Hinge", SupportKind::Other}, Case{"", SupportKind::Other},
                   Case{"pier", SupportKind::Other}}) {
        Support support = OfKind(c.word);
        EXPECT_EQ(support.Kind, c.kind) << c.word;
        EXPECT_EQ(KindWord(support), c.word);
        EXPECT_EQ(IsHinge(support), c.kind == SupportKind::Hinge) << c.word;
    }
}

TEST(Truss, RefusesToGrowPastTheCountLimit) {
    Truss truss;
    for (int i = 0; i < kMaxCount; ++i)
        ASSERT_TRUE(truss.Add(Node{0, 0}));
    EXPECT_FALSE(truss.Add(Node{1, 1}));
    EXPECT_EQ(truss.nodeCount(), kMaxCount);

    Truss supports;
    // With two labels per hinge, kMaxCount / 2 hinges and one roller bring the label count to
    // exactly kMaxCount, as the next check shows. Another roller would pass it, so that Add is
    // refused and the support count stays put.
    for (int i = 0; i < kMaxCount / 2; ++i)
        ASSERT_TRUE(supports.Add(OfKind("hinge")));
    ASSERT_TRUE(supports.Add(OfKind("roller")));
    EXPECT_EQ(supports.reactionLabelCount(), kMaxCount);
    EXPECT_FALSE(supports.Add(OfKind("roller")));
    EXPECT_EQ(supports.supportCount(), kMaxCount / 2 + 1);
}

TEST(Truss, ResetEmptiesTheTables) {
    Truss truss = WithNodes({{1, 1}});
    ASSERT_TRUE(truss.Add(OfKind("hinge")));
    // Reset empties every table and also sets the reaction label count back to zero.
    truss.Reset();
    EXPECT_EQ(truss.nodeCount(), 0);
    EXPECT_EQ(truss.supportCount(), 0);
    EXPECT_EQ(truss.reactionLabelCount(), 0);
}

TEST(View, ScaleFollowsItsTextOnlyWhenTheTextGivesAUsableScale) {
    // A new View for each case means a refused text leaves the default scale in force. The text is
    // kept whether or not it was accepted.
    for (const ScaleTextCase& c : kScaleTextCases) {
        View view;
        EXPECT_EQ(view.SetScaleText(c.text), c.accepted) << c.text;
        EXPECT_EQ(view.scaleAccepted(), c.accepted) << c.text;
        EXPECT_EQ(view.scale(), c.scale) << c.text;
        EXPECT_EQ(view.scaleText(), c.text);
    }
}

} // namespace
} // namespace quervale
