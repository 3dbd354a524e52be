// The tables, counts and queries of the model, and the scale derived from its text.
#include "model/Model.h"

#include <gtest/gtest.h>

namespace quervale {
namespace {

Model WithNodes(std::initializer_list<Node> nodes) {
    Model model;
    for (const Node& n : nodes)
        EXPECT_TRUE(model.AddNode(n));
    return model;
}

TEST(Model, StartsEmptyWithAZeroElementInEveryTable) {
    Model model;
    EXPECT_EQ(model.nodeCount(), 0);
    EXPECT_EQ(model.reactionLabelCount(), 0);
    ASSERT_EQ(model.nodes().size(), 1u);
    EXPECT_EQ(model.supports().size(), 1u);
    EXPECT_EQ(model.supports()[0].Kind, "");
    EXPECT_EQ(model.scale(), 1000);
    EXPECT_EQ(model.scaleText(), "1000");
}

TEST(Model, FindNodeComparesExactlyAndNeverMatchesElementZero) {
    Model model = WithNodes({{1, 2}, {5, 5}, {1, 2}});
    EXPECT_EQ(model.FindNode(1, 2), 1); // the lower of two nodes at one point
    EXPECT_EQ(model.FindNode(5, 5), 2);
    EXPECT_EQ(model.FindNode(1, 2.0000001), 0);
    EXPECT_EQ(model.FindNode(0, 0), 0);
    EXPECT_FALSE(SameNode({1, 2}, {1, 2.0000001}));
    EXPECT_TRUE(SameNode({0.0, 1}, {-0.0, 1}));
}

TEST(Model, MemberLength) {
    EXPECT_EQ(MemberLength({0, {0, 0}, {3, 4}, 0}), 5);
    EXPECT_EQ(MemberLength({0, {2, 2}, {2, 2}, 0}), 0);
}

TEST(Model, MemberNameFollowsTheNodeTableAtTheMomentOfTheCall) {
    Model model;
    for (int i = 1; i <= 12; ++i)
        ASSERT_TRUE(model.AddNode({static_cast<double>(i), 0}));
    auto between = [&](int a, int b) { return Member{0, model.node(a), model.node(b), 0}; };
    EXPECT_EQ(model.MemberName(between(1, 2)), "12");
    EXPECT_EQ(model.MemberName(between(2, 1)), "12");
    EXPECT_EQ(model.MemberName(between(2, 12)), "212");
    EXPECT_EQ(model.MemberName(between(4, 4)), "44");
    EXPECT_EQ(model.MemberName({0, {99, 0}, {98, 0}, 0}), "");

    Member m = between(3, 1);
    EXPECT_EQ(model.MemberName(m), "13");
    model.RemoveNode(1);
    EXPECT_EQ(model.MemberName(m), "2"); // node 3 is now node 2; node 1's point has no node
    ASSERT_TRUE(model.AddNode({3, 0}));
    EXPECT_EQ(model.MemberName(m), "212"); // two nodes at one end: both numbers, ascending
}

TEST(Model, RemovalKeepsTheOrderOfTheRest) {
    Model model = WithNodes({{1, 0}, {2, 0}, {3, 0}});
    model.RemoveNode(2);
    ASSERT_EQ(model.nodeCount(), 2);
    EXPECT_EQ(model.node(1).X, 1);
    EXPECT_EQ(model.node(2).X, 3);
}

TEST(Model, ReactionLabelsFollowTheSupportsByOneRule) {
    Model model;
    for (const char* kind : {"roller", "hinge", "Hinge", "roller"})
        ASSERT_TRUE(model.AddSupport({kind, false, 0, 0, 0, 0}));
    EXPECT_EQ(model.reactionLabelCount(), 5); // "Hinge" is not a hinge
    model.RemoveSupport(2);
    EXPECT_EQ(model.reactionLabelCount(), 3);
    model.RemoveSupport(2);
    EXPECT_EQ(model.reactionLabelCount(), 2);
}

TEST(Model, RefusesToGrowPastTheCountLimit) {
    Model model;
    for (int i = 0; i < kMaxCount; ++i)
        ASSERT_TRUE(model.AddNode({0, 0}));
    EXPECT_FALSE(model.AddNode({1, 1}));
    EXPECT_EQ(model.nodeCount(), kMaxCount);
    EXPECT_EQ(model.nodes().size(), static_cast<std::size_t>(kMaxCount) + 1);

    Model supports;
    for (int i = 0; i < kMaxCount / 2; ++i)
        ASSERT_TRUE(supports.AddSupport({"hinge", false, 0, 0, 0, 0}));
    ASSERT_TRUE(supports.AddSupport({"roller", false, 0, 0, 0, 0}));
    EXPECT_EQ(supports.reactionLabelCount(), kMaxCount);
    EXPECT_FALSE(supports.AddSupport({"roller", false, 0, 0, 0, 0}));
    EXPECT_EQ(supports.supportCount(), kMaxCount / 2 + 1);
}

TEST(Model, ResetEmptiesTheTablesOnly) {
    Model model = WithNodes({{1, 1}});
    ASSERT_TRUE(model.AddSupport({"hinge", true, 1, 2, 1, 1}));
    model.SetOrigin(1440, 7200);
    ASSERT_TRUE(model.SetScaleText("750"));
    model.SetSaveFilePath("/tmp/a.qvf");
    model.ResetModel();
    EXPECT_EQ(model.nodeCount(), 0);
    EXPECT_EQ(model.supportCount(), 0);
    EXPECT_EQ(model.reactionLabelCount(), 0);
    EXPECT_EQ(model.nodes().size(), 1u);
    EXPECT_EQ(model.originX(), 1440);
    EXPECT_EQ(model.originY(), 7200);
    EXPECT_EQ(model.scale(), 750);
    EXPECT_EQ(model.saveFilePath(), "/tmp/a.qvf");
}

TEST(Model, ScaleFollowsItsTextOnlyWhenTheTextGivesAUsableScale) {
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
        Model model;
        EXPECT_EQ(model.SetScaleText(c.text), c.accepted) << c.text;
        EXPECT_EQ(model.scaleAccepted(), c.accepted) << c.text;
        EXPECT_EQ(model.scale(), c.scale) << c.text;
        EXPECT_EQ(model.scaleText(), c.text);
    }
}

TEST(Model, TakeLoadedKeepsThePathAndARefusedScale) {
    Model current;
    current.SetSaveFilePath("/home/a/bridge.qvf");
    ASSERT_TRUE(current.SetScaleText("500"));
    Model loaded = WithNodes({{1, 1}});
    loaded.SetOrigin(10, 20);
    EXPECT_FALSE(loaded.SetScaleText("zero"));

    current.TakeLoaded(std::move(loaded));
    EXPECT_EQ(current.nodeCount(), 1);
    EXPECT_EQ(current.originY(), 20);
    EXPECT_EQ(current.scaleText(), "zero");
    EXPECT_FALSE(current.scaleAccepted());
    EXPECT_EQ(current.scale(), 500);
    EXPECT_EQ(current.saveFilePath(), "/home/a/bridge.qvf");
}

} // namespace
} // namespace quervale
