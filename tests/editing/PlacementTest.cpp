// SPDX-License-Identifier: GPL-3.0-or-later
// Click placement: arming by keys, the order one click serves the armed placements, snapping.
#include "EditingFixture.h"

namespace quervale {
namespace {

class PlacementTest : public EditingFixture {
protected:
    void SetUp() override {
        document.SetOrigin(2000, 6000);
        surface = RecordingSurface(); // a blank canvas: the grid the origin drew is not wanted
    }
    // The canvas position of a model point at scale 1000 and origin (2000, 6000).
    bool ClickAt(double x, double y) { return placement.Click(2000 + 1000 * x, 6000 - 1000 * y); }
};

TEST_F(PlacementTest, SnapsToTheNearestGridPointWithHalvesToEven) {
    struct Case {
        double x, y;
        Point expected;
    };
    const Case cases[] = {
        {4499, 4501, {2, 1}}, {4500, 6000, {2, 0}},    {5500, 6000, {4, 0}},
        {4400, 4600, {2, 1}}, {1500, 6500, {0, -0.0}},
    };
    for (const auto& c : cases) {
        placement.HandleKey(Key::F1);
        EXPECT_EQ(placement.pointer(), Pointer::Crosshair);
        EXPECT_TRUE(placement.Click(c.x, c.y));
        EXPECT_EQ(placement.pointer(), Pointer::Default);
        Point added = truss.node(truss.nodeCount()).point();
        EXPECT_TRUE(SamePoint(added, c.expected)) << c.x << "," << c.y;
    }
    EXPECT_EQ(surface.label("lblNode5")->caption, "5");
}

TEST_F(PlacementTest, AClickWithTheDefaultPointerDoesNothing) {
    EXPECT_FALSE(placement.Click(3000, 5000));
    placement.HandleKey(Key::Other);
    EXPECT_FALSE(placement.Click(3000, 5000));
    EXPECT_EQ(truss.nodeCount(), 0);
}

TEST_F(PlacementTest, OneClickServesNodeThenHinge) {
    placement.HandleKey(Key::F4);
    placement.HandleKey(Key::F1);
    placement.HandleKey(Key::F1); // arming twice changes nothing
    ASSERT_TRUE(ClickAt(2, 1));
    EXPECT_EQ(truss.nodeCount(), 1);
    ASSERT_EQ(truss.supportCount(), 1);
    EXPECT_EQ(truss.support(1).Kind, SupportKind::Hinge);
    EXPECT_EQ(truss.support(1).X, 2);
    EXPECT_EQ(truss.reactionLabelCount(), 2);
    EXPECT_EQ(surface.label("lblSupportForce1")->caption, "V1");
    EXPECT_EQ(surface.label("lblSupportForce2")->caption, "H1");
    // The node circle comes before the reaction arrows.
    EXPECT_TRUE(std::holds_alternative<RecordingSurface::Circle>(surface.shapes().front()));
    // Both were served: the next click places nothing.
    EXPECT_FALSE(placement.armed());
    EXPECT_FALSE(ClickAt(3, 1));
    EXPECT_EQ(truss.nodeCount(), 1);
    EXPECT_EQ(truss.supportCount(), 1);
}

TEST_F(PlacementTest, PickingTheFirstMemberEndEndsTheClick) {
    AddNodes({{1, 1}, {3, 1}});
    placement.HandleKey(Key::F2);
    placement.HandleKey(Key::F1);
    EXPECT_FALSE(ClickAt(1, 1));
    EXPECT_EQ(truss.nodeCount(), 2); // the node placement waits for the next click
    ASSERT_TRUE(placement.memberFirstEnd());
    EXPECT_TRUE(SamePoint(*placement.memberFirstEnd(), {1, 1}));
    EXPECT_EQ(placement.Hint(), "Member: click its second end; the first is node 1.");
    EXPECT_EQ(placement.pointer(), Pointer::Crosshair);

    EXPECT_TRUE(ClickAt(3, 1)); // second end: the member, then the node at the same point
    ASSERT_EQ(truss.memberCount(), 1);
    EXPECT_TRUE(SamePoint(truss.member(1).End1, {1, 1}));
    EXPECT_TRUE(SamePoint(truss.member(1).End2, {3, 1}));
    EXPECT_EQ(truss.nodeCount(), 3);
    EXPECT_FALSE(placement.memberFirstEnd());
    EXPECT_FALSE(placement.armed());
}

TEST_F(PlacementTest, MemberPlacementEndsWithoutAMember) {
    struct Case {
        const char* what;
        std::vector<Point> clicks;
    };
    const Case cases[] = {
        {"no node under the first click", {{5, 5}}},
        {"the same node twice", {{1, 1}, {1, 1}}},
        {"no node under the second click", {{1, 1}, {5, 5}}},
    };
    for (const auto& c : cases) {
        document.Clear();
        AddNodes({{1, 1}, {3, 1}});
        placement.HandleKey(Key::F2);
        for (const Point& click : c.clicks)
            ClickAt(click.X, click.Y);
        EXPECT_EQ(truss.memberCount(), 0) << c.what;
        EXPECT_FALSE(placement.memberFirstEnd()) << c.what;
        EXPECT_FALSE(placement.armed()) << c.what;
    }
}

TEST_F(PlacementTest, AFirstEndWhoseNodeWasRemovedGivesNoMember) {
    AddNodes({{1, 1}, {3, 1}});
    placement.HandleKey(Key::F2);
    ClickAt(1, 1);
    document.Remove<Node>(1);
    EXPECT_FALSE(ClickAt(3, 1));
    EXPECT_EQ(truss.memberCount(), 0);
    EXPECT_FALSE(placement.memberFirstEnd());
    EXPECT_FALSE(placement.armed());
}

TEST_F(PlacementTest, AnEmptyForceAnswerEndsOnlyTheForce) {
    placement.HandleKey(Key::F3);
    placement.HandleKey(Key::F5);
    prompter.Answer({""});
    EXPECT_TRUE(ClickAt(2, 1));
    EXPECT_EQ(truss.forceCount(), 0);
    EXPECT_EQ(truss.supportCount(), 1);
    EXPECT_EQ(truss.support(1).Kind, SupportKind::Roller);
    EXPECT_EQ(surface.label("lblSupportForce1")->caption, "V1");
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].prompt, "Magnitude:");
    EXPECT_EQ(prompter.asked[0].title, "Insert force");
}

TEST_F(PlacementTest, AForceTakesBothAnswers) {
    placement.HandleKey(Key::F3);
    prompter.Answer({"-10", "270"});
    EXPECT_TRUE(ClickAt(2, 1));
    ASSERT_EQ(truss.forceCount(), 1);
    EXPECT_EQ(truss.force(1).Magnitude, -10);
    EXPECT_EQ(truss.force(1).Angle, 270);
    EXPECT_EQ(surface.label("lblForce1")->caption, "-10");
    EXPECT_EQ(prompter.asked.at(1).prompt, "ACW angle with horizontal:");

    placement.HandleKey(Key::F3);
    prompter.Answer({"1e999", "0"});
    EXPECT_FALSE(ClickAt(2, 1));
    EXPECT_EQ(truss.forceCount(), 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{"\"1e999\" is not a usable number."});
}

TEST_F(PlacementTest, TheOriginClickClearsDrawsTheGridAndSnapsToZero) {
    AddNodes({{1, 1}});
    placement.ArmOrigin();
    placement.HandleKey(Key::F1);
    ASSERT_TRUE(placement.Click(3333, 4444));
    EXPECT_EQ(document.view().originX(), 3333);
    EXPECT_EQ(document.view().originY(), 4444);
    EXPECT_TRUE(SamePoint(truss.node(2).point(), {0, 0}));
    EXPECT_EQ(surface.clears(), 1u);
    // The grid is red and drawn first; the old node's circle is gone, its label stays.
    const auto& axis = std::get<RecordingSurface::Line>(surface.shapes().front());
    EXPECT_EQ(axis.x1, 3333);
    EXPECT_EQ(axis.color.r, 255);
    EXPECT_NE(surface.label("lblNode1"), nullptr);
    // The origin was served: the next click, armed for a node, leaves it where it is.
    placement.HandleKey(Key::F1);
    ASSERT_TRUE(placement.Click(5000, 5000));
    EXPECT_EQ(document.view().originX(), 3333);
}

TEST_F(PlacementTest, EscCancelsEverythingArmed) {
    AddNodes({{1, 1}, {3, 1}});
    placement.HandleKey(Key::F2);
    ClickAt(1, 1); // first member end picked
    placement.ArmOrigin();
    for (Key key : {Key::F1, Key::F3, Key::F4, Key::F5})
        placement.HandleKey(key);
    placement.HandleKey(Key::Escape);
    EXPECT_EQ(placement.pointer(), Pointer::Default);
    EXPECT_FALSE(placement.memberFirstEnd());
    EXPECT_EQ(placement.Hint(), "F1 node, F2 member, F3 force, F4 hinge, F5 roller, F6 solve. "
                                "Click an element to select it.");
    EXPECT_FALSE(ClickAt(2, 2));
    EXPECT_EQ(truss.nodeCount(), 2);
    EXPECT_EQ(truss.supportCount(), 0);
    EXPECT_TRUE(prompter.asked.empty());

    // Neither the origin nor the cancelled member end comes back with the next placement.
    placement.HandleKey(Key::F2);
    ClickAt(3, 1);
    EXPECT_TRUE(placement.memberFirstEnd());
    EXPECT_EQ(truss.memberCount(), 0);
    EXPECT_EQ(document.view().originX(), 2000);
}

TEST_F(PlacementTest, F6IsNotAPlacementKey) {
    placement.HandleKey(Key::F1);
    placement.HandleKey(Key::F6);
    EXPECT_EQ(placement.pointer(), Pointer::Crosshair);
    EXPECT_TRUE(ClickAt(2, 1));
    EXPECT_EQ(truss.nodeCount(), 1);
}

// A full table, or supports that carry every reaction label there can be, refuse the element
// the click would add with a message, and the rest of the click goes ahead: here a roller, or
// a node where the roller is what is refused.
TEST_F(PlacementTest, AFullTableIsRefusedWithAMessage) {
    struct Case {
        const char* what;
        ElementKind full;
        Key refused;
        Key served;
        int labelsFree; // reaction labels left when the supports are what is full
    };
    const Case cases[] = {
        {"nodes", ElementKind::Node, Key::F1, Key::F5, 0},
        {"supports", ElementKind::Support, Key::F5, Key::F1, 0},
        {"reaction labels, for a hinge's two", ElementKind::Support, Key::F4, Key::F1, 1},
    };
    for (const Case& c : cases) {
        Model full;
        const int count = kMaxCount - c.labelsFree;
        for (int i = 0; i < count; ++i) {
            if (c.full == ElementKind::Node)
                ASSERT_TRUE(full.truss.Add(Node{-1, -1}));
            else
                ASSERT_TRUE(full.truss.Add(Support{SupportKind::Roller, "", false, 0, 0, -1, -1}));
        }
        full.view = document.view();
        document.Replace(full);
        messenger.shown.clear();

        placement.HandleKey(c.refused);
        placement.HandleKey(c.served);
        EXPECT_TRUE(ClickAt(2, 1)) << c.what;
        EXPECT_EQ(truss.countOf(c.full), count) << c.what;
        EXPECT_EQ(truss.nodeCount() + truss.supportCount(), count + 1) << c.what;
        EXPECT_EQ(Errors(), std::vector<std::string>{kModelFullMessage}) << c.what;
    }
}

} // namespace
} // namespace quervale
