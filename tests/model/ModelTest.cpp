// SPDX-License-Identifier: GPL-3.0-or-later
// The truss's tables, counts and queries, the support kinds, and the view's scale derived from
// its text.
#include "model/Model.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace quervale {
namespace {

Truss WithNodes(std::initializer_list<Node> nodes) {
    Truss truss;
    for (const Node& n : nodes)
        EXPECT_TRUE(truss.AddNode(n));
    return truss;
}

Support OfKind(const char* word) {
    Support support;
    SetKindFromWord(support, word);
    return support;
}

TEST(Truss, StartsEmptyWithAZeroElementInEveryTable) {
    Model model;
    EXPECT_EQ(model.truss.nodeCount(), 0);
    EXPECT_EQ(model.truss.reactionLabelCount(), 0);
    EXPECT_EQ(model.truss.node(0).X, 0);
    EXPECT_EQ(KindWord(std::as_const(model.truss).support(0)), "");
    EXPECT_EQ(model.view.scale(), 1000);
    EXPECT_EQ(model.view.scaleText(), "1000");
}

TEST(Truss, FindNodeComparesExactlyAndNeverMatchesElementZero) {
    Truss truss = WithNodes({{1, 2}, {5, 5}, {1, 2}});
    EXPECT_EQ(truss.FindNode({1, 2}), 1); // the lower of two nodes at one point
    EXPECT_EQ(truss.FindNode({5, 5}), 2);
    EXPECT_EQ(truss.FindNode({1, 2.0000001}), 0);
    EXPECT_EQ(truss.FindNode({0, 0}), 0);
    EXPECT_FALSE(SamePoint({1, 2}, {1, 2.0000001}));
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

TEST(Truss, MemberNameFollowsTheNodeTableAtTheMomentOfTheCall) {
    Truss truss;
    for (int i = 1; i <= 12; ++i)
        ASSERT_TRUE(truss.AddNode({static_cast<double>(i), 0}));
    auto between = [&](int a, int b) {
        return Member{0, truss.node(a).point(), truss.node(b).point(), 0};
    };
    EXPECT_EQ(truss.MemberName(between(1, 2)), "12");
    EXPECT_EQ(truss.MemberName(between(2, 1)), "12");
    EXPECT_EQ(truss.MemberName(between(2, 12)), "212");
    EXPECT_EQ(truss.MemberName(between(4, 4)), "44");
    EXPECT_EQ(truss.MemberName({0, {99, 0}, {98, 0}, 0}), "");

    Member m = between(3, 1);
    EXPECT_EQ(truss.MemberName(m), "13");
    truss.RemoveNode(1);
    EXPECT_EQ(truss.MemberName(m), "2"); // node 3 is now node 2; node 1's point has no node
    ASSERT_TRUE(truss.AddNode({3, 0}));
    EXPECT_EQ(truss.MemberName(m), "212"); // two nodes at one end: both numbers, ascending
}

TEST(Truss, RemovalKeepsTheOrderOfTheRest) {
    Truss truss = WithNodes({{1, 0}, {2, 0}, {3, 0}});
    truss.RemoveNode(2);
    ASSERT_EQ(truss.nodeCount(), 2);
    EXPECT_EQ(truss.node(1).X, 1);
    EXPECT_EQ(truss.node(2).X, 3);
}

TEST(Truss, ReactionLabelsFollowTheSupportsByOneRule) {
    Truss truss;
    for (const char* kind : {"roller", "hinge", "Hinge", "roller"})
        ASSERT_TRUE(truss.AddSupport(OfKind(kind)));
    EXPECT_EQ(truss.reactionLabelCount(), 5); // "Hinge" is not a hinge
    truss.RemoveSupport(2);
    EXPECT_EQ(truss.reactionLabelCount(), 3);
    truss.RemoveSupport(2);
    EXPECT_EQ(truss.reactionLabelCount(), 2);
}

TEST(Truss, SupportKindsKeepTheWordTheyWereGiven) {
    struct Case {
        const char* word;
        SupportKind kind;
    };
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
        ASSERT_TRUE(truss.AddNode({0, 0}));
    EXPECT_FALSE(truss.AddNode({1, 1}));
    EXPECT_EQ(truss.nodeCount(), kMaxCount);

    Truss supports;
    for (int i = 0; i < kMaxCount / 2; ++i)
        ASSERT_TRUE(supports.AddSupport(OfKind("hinge")));
    ASSERT_TRUE(supports.AddSupport(OfKind("roller")));
    EXPECT_EQ(supports.reactionLabelCount(), kMaxCount);
    EXPECT_FALSE(supports.AddSupport(OfKind("roller")));
    EXPECT_EQ(supports.supportCount(), kMaxCount / 2 + 1);
}

TEST(Truss, ResetEmptiesTheTables) {
    Truss truss = WithNodes({{1, 1}});
    ASSERT_TRUE(truss.AddSupport(OfKind("hinge")));
    truss.Reset();
    EXPECT_EQ(truss.nodeCount(), 0);
    EXPECT_EQ(truss.supportCount(), 0);
    EXPECT_EQ(truss.reactionLabelCount(), 0);
}

TEST(View, ScaleFollowsItsTextOnlyWhenTheTextGivesAUsableScale) {
    struct Case {
        const char* text;
        bool accepted;
        int scale; // the scale afterwards, starting from 1000
    };
    const Case cases[] = {
        {"1000", true, 1000},
        {"2.5", true, 2},
        {"3.5", true, 4},
        {"1000.5", true, 1000},
        {"1001.5", true, 1002},
        {"750 twips", true, 750},
        {"abc", false, 1000},
        {"", false, 1000},
        {"0.4", false, 1000},
        {"-5", false, 1000},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 1000},
        {"1e999", false, 1000},
    };
    for (const auto& c : cases) {
        View view;
        EXPECT_EQ(view.SetScaleText(c.text), c.accepted) << c.text;
        EXPECT_EQ(view.scaleAccepted(), c.accepted) << c.text;
        EXPECT_EQ(view.scale(), c.scale) << c.text;
        EXPECT_EQ(view.scaleText(), c.text);
    }
}

} // namespace
} // namespace quervale
