// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse on the canvas with nothing armed: select, delete and drag; the wheel and the middle
// button; the overlay and the words of the status bar.
#include "../support/DrawnAlone.h"
#include "EditingFixture.h"

#include "editing/CanvasMouse.h"
#include "editing/SolveCommand.h"
#include "io/SaveFileWriter.h"

namespace quervale {
namespace {

class CanvasMouseTest : public EditingFixture {
protected:
    void SetUp() override {
        document.SetOrigin(1000, 6000);
        // A triangle with a hinge and a load at its apex.
        AddNodes({{0, 0}, {4, 0}, {2, 2}});
        ASSERT_TRUE(document.Add(Member{0, {0, 0}, {4, 0}, 0}));
        ASSERT_TRUE(document.Add(Member{0, {4, 0}, {2, 2}, 0}));
        ASSERT_TRUE(document.Add(Member{0, {2, 2}, {0, 0}, 0}));
        ASSERT_TRUE(document.Add(Force{2, 2, 10, 270}));
        ASSERT_TRUE(document.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    }
    // Canvas twips of a model point.
    CanvasPoint At(double x, double y) const { return canvas.ToCanvas(x, y); }
    void Click(double x, double y) {
        CanvasPoint at = At(x, y);
        mouse.Press(MouseButton::Left, at.x, at.y);
        mouse.Release(MouseButton::Left, at.x, at.y);
    }

    CanvasMouse mouse{document, canvas, placement};
};

TEST_F(CanvasMouseTest, ASelectionIsDeletedAsOneStepThatUndoBringsBack) {
    Click(2, 0); // the bottom chord
    ASSERT_EQ(mouse.selection(), (ElementRef{ElementKind::Member, 1}));
    EXPECT_EQ(mouse.overlay().lines.size(), 1u); // the chord, highlighted
    std::string before = SaveFileText(document.model());
    EXPECT_EQ(mouse.DeleteSelection(), "Deleted member 1");
    EXPECT_EQ(truss.memberCount(), 2);
    EXPECT_EQ(document.history().undoCaption(), "Remove member 1");
    EXPECT_FALSE(mouse.selection());
    EXPECT_FALSE(mouse.DeleteSelection());
    document.Undo();
    EXPECT_EQ(SaveFileText(document.model()), before);

    Click(1, 1.5); // nothing there: the selection goes
    EXPECT_FALSE(mouse.selection());
}

// A node goes with what would otherwise hang at no node: its members, forces and supports, as
// one step. Where another node stands at its point they stay with that one.
TEST_F(CanvasMouseTest, ADeletedNodeTakesWhatIsAtItsPointAlongAsOneStep) {
    ASSERT_TRUE(document.Add(Force{0, 0, 3, 0}));
    ASSERT_TRUE(document.Add(Support{SupportKind::Roller, "", false, 0, 0, 4, 0}));
    std::string before = SaveFileText(document.model());
    struct Case {
        Point node;
        int number;
        const char* said;
        int members, forces, supports;
    };
    const Case cases[] = {
        {{0, 0}, 1, "Deleted node 1 with 2 members, 1 force and 1 support", 1, 1, 1},
        {{4, 0}, 2, "Deleted node 2 with 2 members and 1 support", 1, 2, 1},
        {{2, 2}, 3, "Deleted node 3 with 2 members and 1 force", 1, 1, 2},
    };
    for (const Case& c : cases) {
        Click(c.node.X, c.node.Y);
        ASSERT_EQ(mouse.selection(), (ElementRef{ElementKind::Node, c.number})) << c.said;
        EXPECT_EQ(mouse.DeleteSelection(), c.said);
        EXPECT_EQ(truss.nodeCount(), 2) << c.said;
        EXPECT_EQ(truss.memberCount(), c.members) << c.said;
        EXPECT_EQ(truss.forceCount(), c.forces) << c.said;
        EXPECT_EQ(truss.supportCount(), c.supports) << c.said;
        for (const Member& m : truss.members()) {
            EXPECT_NE(truss.FindNode(m.End1), 0) << c.said;
            EXPECT_NE(truss.FindNode(m.End2), 0) << c.said;
        }
        EXPECT_EQ(document.history().undoCaption(), "Remove node " + std::to_string(c.number));
        document.Undo();
        EXPECT_EQ(SaveFileText(document.model()), before) << c.said;
    }

    AddNodes({{2, 2}}); // node 4, at node 3's point
    Click(2, 2);
    ASSERT_EQ(mouse.selection(), (ElementRef{ElementKind::Node, 3}));
    EXPECT_EQ(mouse.DeleteSelection(), "Deleted node 3");
    EXPECT_EQ(truss.memberCount(), 3);
    EXPECT_EQ(truss.forceCount(), 2);
}

// A click anywhere on an element's drawing, an arrow head's tip included, selects it, and the
// selection is drawn over the very lines the element is drawn with.
TEST_F(CanvasMouseTest, TheSelectionIsPickedByAndDrawnOverTheElementsOwnShapes) {
    for (ElementRef element :
         {ElementRef{ElementKind::Member, 2}, ElementRef{ElementKind::Force, 1},
          ElementRef{ElementKind::Support, 1}}) {
        RecordingSurface alone = DrawnAlone(document.model(), element, canvas.area());
        std::vector<RecordingSurface::Line> lines = alone.lines();
        ASSERT_FALSE(lines.empty());
        // The last line's far end (a barb's tip), or a member's middle: its ends are nodes'.
        const RecordingSurface::Line& last = lines.back();
        double t = element.kind == ElementKind::Member ? 0.5 : 1;
        double x = last.x1 + t * (last.x2 - last.x1);
        double y = last.y1 + t * (last.y2 - last.y1);
        mouse.Press(MouseButton::Left, x, y);
        mouse.Release(MouseButton::Left, x, y);
        ASSERT_EQ(mouse.selection(), element) << static_cast<int>(element.kind);

        Overlay overlay = mouse.overlay();
        ASSERT_EQ(overlay.lines.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(overlay.lines[i].x1, lines[i].x1);
            EXPECT_EQ(overlay.lines[i].y1, lines[i].y1);
            EXPECT_EQ(overlay.lines[i].x2, lines[i].x2);
            EXPECT_EQ(overlay.lines[i].y2, lines[i].y2);
            EXPECT_EQ(overlay.lines[i].colour, kSelectionColour);
        }
    }

    // A node is ringed: a circle about its own, a little larger.
    RecordingSurface alone = DrawnAlone(document.model(), {ElementKind::Node, 3}, canvas.area());
    const RecordingSurface::Circle circle = alone.circles().at(0);
    mouse.Press(MouseButton::Left, circle.cx, circle.cy - circle.r);
    mouse.Release(MouseButton::Left, circle.cx, circle.cy - circle.r);
    ASSERT_EQ(mouse.selection(), (ElementRef{ElementKind::Node, 3}));
    Overlay overlay = mouse.overlay();
    ASSERT_EQ(overlay.circles.size(), 1u);
    EXPECT_EQ(overlay.circles[0].cx, circle.cx);
    EXPECT_EQ(overlay.circles[0].cy, circle.cy);
    EXPECT_GT(overlay.circles[0].r, circle.r);
}

TEST_F(CanvasMouseTest, ADraggedNodeTakesWhatIsAtItsPointAlongAsOneStep) {
    std::string before = SaveFileText(document.model());
    CanvasPoint from = At(2, 2);
    mouse.Press(MouseButton::Left, from.x, from.y);
    CanvasPoint to = At(3.2, 2.9); // snaps to (3, 3)
    mouse.Move(to.x, to.y);
    // While dragging: the node where it would go, and lines to the far ends of its two members.
    Overlay preview = mouse.overlay();
    EXPECT_EQ(preview.lines.size(), 2u);
    ASSERT_FALSE(preview.circles.empty());
    EXPECT_EQ(preview.circles.back().cx, At(3, 3).x);
    EXPECT_TRUE(SamePoint(truss.node(3).point(), {2, 2})); // nothing moves before the release
    mouse.Release(MouseButton::Left, to.x, to.y);

    EXPECT_TRUE(SamePoint(truss.node(3).point(), {3, 3}));
    EXPECT_TRUE(SamePoint(truss.member(2).End2, {3, 3}));
    EXPECT_TRUE(SamePoint(truss.member(3).End1, {3, 3}));
    EXPECT_TRUE(SamePoint(truss.force(1).point(), {3, 3}));
    EXPECT_EQ(document.history().undoCaption(), "Move node 3");
    EXPECT_EQ(mouse.selection(), (ElementRef{ElementKind::Node, 3}));
    document.Undo();
    EXPECT_EQ(SaveFileText(document.model()), before);

    // A press that hardly moves is a click: no step.
    mouse.Press(MouseButton::Left, from.x, from.y);
    mouse.Move(from.x + 20, from.y);
    mouse.Release(MouseButton::Left, from.x + 20, from.y);
    EXPECT_EQ(document.history().redoCaption(), "Move node 3");
}

TEST_F(CanvasMouseTest, TheWheelAndTheMiddleButtonMoveTheViewWithoutAStep) {
    std::string caption = document.history().undoCaption();
    CanvasPoint node = At(4, 0);
    mouse.Wheel(node.x, node.y, 1);
    EXPECT_EQ(document.view().scale(), 1250);
    EXPECT_EQ(document.view().scaleText(), "1250");
    EXPECT_NEAR(At(4, 0).x, node.x, 1e-6);
    mouse.Press(MouseButton::Middle, 500, 500);
    mouse.Move(800, 400);
    mouse.Release(MouseButton::Middle, 800, 400);
    EXPECT_NEAR(At(4, 0).x, node.x + 300, 1e-6);
    EXPECT_NEAR(At(4, 0).y, node.y - 100, 1e-6);
    EXPECT_EQ(document.history().undoCaption(), caption);
    EXPECT_EQ(truss.nodeCount(), 3);
}

// Labels do not eat the mouse: a press that starts on one pans, selects and drags as anywhere
// else; only an armed placement ignores it, as a click on a label always placed nothing.
TEST_F(CanvasMouseTest, APressOnALabelActsAsAnywhereElseButPlacesNothing) {
    CanvasPoint node = At(4, 0);
    mouse.Press(MouseButton::Middle, 500, 500, true);
    mouse.Move(800, 400);
    mouse.Release(MouseButton::Middle, 800, 400);
    EXPECT_NEAR(At(4, 0).x, node.x + 300, 1e-6);

    CanvasPoint chord = At(2, 0);
    mouse.Press(MouseButton::Left, chord.x, chord.y, true);
    mouse.Release(MouseButton::Left, chord.x, chord.y);
    EXPECT_EQ(mouse.selection(), (ElementRef{ElementKind::Member, 1}));

    placement.HandleKey(Key::F1);
    CanvasPoint empty = At(3, 3);
    mouse.Press(MouseButton::Left, empty.x, empty.y, true);
    mouse.Release(MouseButton::Left, empty.x, empty.y);
    EXPECT_EQ(truss.nodeCount(), 3);
    mouse.Press(MouseButton::Left, empty.x, empty.y);
    mouse.Release(MouseButton::Left, empty.x, empty.y);
    EXPECT_EQ(truss.nodeCount(), 4);
}

TEST_F(CanvasMouseTest, WhileArmedTheNodeUnderThePointerLightsUpAndAMemberFollowsIt) {
    placement.HandleKey(Key::F2);
    CanvasPoint near = At(0.1, -0.1);
    mouse.Move(near.x, near.y);
    EXPECT_EQ(mouse.PointerText(), "x = 0, y = 0"); // the grid point a click takes
    ASSERT_EQ(mouse.overlay().circles.size(), 1u);
    EXPECT_EQ(mouse.overlay().circles[0].colour, kHoverColour);
    EXPECT_EQ(placement.Hint(), "Member: click its first end, on a node. Esc cancels.");

    mouse.Press(MouseButton::Left, near.x, near.y); // the first end
    EXPECT_EQ(placement.Hint(), "Member: click its second end; the first is node 1.");
    CanvasPoint elsewhere = At(1.4, 0.6);
    mouse.Move(elsewhere.x, elsewhere.y);
    ASSERT_EQ(mouse.overlay().lines.size(), 1u);
    EXPECT_EQ(mouse.overlay().lines[0].x2, elsewhere.x);
    EXPECT_TRUE(mouse.overlay().circles.empty()); // no node at (1, 1)

    placement.HandleKey(Key::Escape);
    mouse.Move(elsewhere.x, elsewhere.y);
    EXPECT_TRUE(mouse.overlay().lines.empty());
    EXPECT_EQ(mouse.PointerText(), "x = 1.4, y = 0.6");
}

// With EA 1 the roller under node 2 moves by the bottom chord's elongation, 5 * 4 = 20; only
// results that still describe the truss are shown, and only over a node.
TEST_F(CanvasMouseTest, OverANodeTheStatusBarShowsItsDisplacementWhileTheResultsHold) {
    ASSERT_TRUE(document.Add(Support{SupportKind::Roller, "", false, 0, 0, 4, 0}));
    const CanvasPoint node2 = At(4, 0);
    mouse.Move(node2.x, node2.y);
    EXPECT_EQ(mouse.PointerText(), "x = 4, y = 0") << "nothing solved yet";

    SolveCommand::Run(document);
    mouse.Move(node2.x, node2.y);
    EXPECT_EQ(mouse.PointerText(), "x = 4, y = 0; node 2: dx = 20, dy = 0");
    const CanvasPoint empty = At(3, 3);
    mouse.Move(empty.x, empty.y);
    EXPECT_EQ(mouse.PointerText(), "x = 3, y = 3");

    AddNodes({{9, 9}});
    mouse.Move(node2.x, node2.y);
    EXPECT_EQ(mouse.PointerText(), "x = 4, y = 0") << "the results no longer hold";
}

TEST_F(CanvasMouseTest, TheHintSaysWhatTheNextClickPlaces) {
    EXPECT_EQ(placement.Hint().rfind("F1 node, F2 member", 0), 0u);
    placement.HandleKey(Key::F1);
    EXPECT_EQ(placement.Hint(), "Click a grid point to place a node. Esc cancels.");
    placement.HandleKey(Key::F4);
    placement.HandleKey(Key::F3);
    EXPECT_EQ(placement.Hint(), "Click a grid point to place a node, a force and a hinge. Esc "
                                "cancels.");
    placement.ArmOrigin();
    EXPECT_EQ(placement.Hint(), "Click where the origin goes. Esc cancels.");
}

} // namespace
} // namespace quervale
