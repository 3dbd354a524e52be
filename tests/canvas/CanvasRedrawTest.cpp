// SPDX-License-Identifier: GPL-3.0-or-later
// The full redraw: what it draws, in which order, and the labels and captions it gives.
#include "canvas/Canvas.h"
#include "canvas/RecordingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quervale {
namespace {

class CanvasRedraw : public ::testing::Test {
protected:
    CanvasRedraw() {
        model.view.SetOrigin(1000, 6000);
        canvas.SetArea(DrawingArea::Whole(10000, 9000));
    }

    void AddSupport(const char* kind, double x, double y) {
        Support support;
        SetKindFromWord(support, kind);
        support.X = x;
        support.Y = y;
        ASSERT_TRUE(model.truss.Add(support));
    }
    std::string Caption(const std::string& name) const {
        const RecordingSurface::Label* label = surface.label(name);
        return label ? label->caption : "(no label " + name + ")";
    }
    std::vector<std::string> LabelNames() const {
        std::vector<std::string> names;
        for (const auto& [name, label] : surface.labels())
            names.push_back(name);
        return names;
    }

    Model model;
    RecordingSurface surface;
    Canvas canvas{model, surface};
};

// Grid red, then node circles, member lines, force arrows, support symbols and reaction arrows,
// all black.
TEST_F(CanvasRedraw, DrawsGridNodesMembersForcesAndSupportsInThatOrder) {
    ASSERT_TRUE(model.truss.Add(Node{0, 0}));
    ASSERT_TRUE(model.truss.Add(Node{2, 0}));
    ASSERT_TRUE(model.truss.Add(Member{0, {0, 0}, {2, 0}, 0}));
    ASSERT_TRUE(model.truss.Add(Force{2, 0, -10, 270}));
    AddSupport("hinge", 0, 0);
    surface.DrawLine(0, 0, 1, 1, kBlack); // an earlier drawing, wiped by the redraw
    canvas.Redraw();

    std::string sequence;
    for (const auto& shape : surface.shapes()) {
        bool red = std::visit([](const auto& s) { return s.color == kRed; }, shape);
        sequence += std::holds_alternative<RecordingSurface::Circle>(shape) ? (red ? 'O' : 'o')
                                                                            : (red ? 'L' : 'l');
    }
    // Axis, mark, ten columns, seven visible rows; two nodes; one member; the force's three
    // lines; the hinge's triangle, base and five hatches; its two arrows of three lines each.
    EXPECT_EQ(sequence, "LO" + std::string(17, 'L') + "oo" + "l" + "lll" + "lll" + "l" +
                            std::string(5, 'l') + "llllll");
    EXPECT_EQ(surface.clears(), 1u);
    EXPECT_EQ(LabelNames(), (std::vector<std::string>{"lblForce1", "lblNode1", "lblNode2",
                                                      "lblSupportForce1", "lblSupportForce2"}));
    EXPECT_EQ(Caption("lblNode2"), "2");
    EXPECT_EQ(Caption("lblForce1"), "-10");
}

TEST_F(CanvasRedraw, AnEmptyModelIsTheGridAlone) {
    canvas.Redraw();
    EXPECT_EQ(surface.shapes().size(), 2u + 10 + 7);
    EXPECT_TRUE(surface.labels().empty());
}

TEST_F(CanvasRedraw, NumbersReactionLabelsInSupportOrderWithTwoForAHinge) {
    AddSupport("roller", 0, 0);
    AddSupport("hinge", 2, 0);
    AddSupport("roller", 4, 0);
    AddSupport("Hinge", 6, 0); // letter case counts: a roller on the canvas
    canvas.Redraw();

    EXPECT_EQ(LabelNames(),
              (std::vector<std::string>{"lblSupportForce1", "lblSupportForce2", "lblSupportForce3",
                                        "lblSupportForce4", "lblSupportForce5"}));
    EXPECT_EQ(Caption("lblSupportForce1"), "V1");
    EXPECT_EQ(Caption("lblSupportForce2"), "V2");
    EXPECT_EQ(Caption("lblSupportForce3"), "H2");
    EXPECT_EQ(Caption("lblSupportForce4"), "V3");
    EXPECT_EQ(Caption("lblSupportForce5"), "V4");
    // The hinge's horizontal arrow points right from (3000, 6000), its label below the shaft.
    const RecordingSurface::Label* horizontal = surface.label("lblSupportForce3");
    ASSERT_NE(horizontal, nullptr);
    EXPECT_DOUBLE_EQ(horizontal->left, 3500);
    EXPECT_DOUBLE_EQ(horizontal->top, 6090);
    // Grid 19; each roller's triangle, two circles and ground line and its arrow of three
    // lines; the hinge's triangle, base and five hatches and its two arrows; each support
    // ringed as it stands where no node is.
    EXPECT_EQ(surface.shapes().size(), 19u + 3 * (6 + 3) + (9 + 6) + 4);
}

TEST_F(CanvasRedraw, SolvedSupportsShowTheirReactionsToThreeDecimals) {
    AddSupport("hinge", 0, 0);
    AddSupport("roller", 2, 0);
    AddSupport("roller", 4, 0);
    model.truss.support(1) = {SupportKind::Hinge, "", true, -2.5, 12.34567, 0, 0};
    model.truss.support(2) = {SupportKind::Roller, "", true, 0, -0.0004, 2, 0};
    model.truss.support(3).V = 7; // not solved: the value is not shown
    canvas.Redraw();

    EXPECT_EQ(Caption("lblSupportForce1"), "12.346");
    EXPECT_EQ(Caption("lblSupportForce2"), "-2.5");
    EXPECT_EQ(Caption("lblSupportForce3"), "0");
    EXPECT_EQ(Caption("lblSupportForce4"), "V3");
}

TEST_F(CanvasRedraw, DrawsAMemberFromItsStoredPointsAfterItsNodeIsGone) {
    ASSERT_TRUE(model.truss.Add(Node{0, 0}));
    ASSERT_TRUE(model.truss.Add(Node{3, 4}));
    ASSERT_TRUE(model.truss.Add(Member{0, {0, 0}, {3, 4}, 0}));
    model.truss.Remove<Node>(2);
    canvas.Redraw();

    auto lines = surface.lines();
    const auto& member = lines.back();
    EXPECT_EQ(member.x1, 1000);
    EXPECT_EQ(member.y1, 6000);
    EXPECT_EQ(member.x2, 4000);
    EXPECT_EQ(member.y2, 2000);
    EXPECT_EQ(member.color, kBlack);
    EXPECT_EQ(LabelNames(), std::vector<std::string>{"lblNode1"});
}

// Removing every label, then redrawing, leaves exactly the labels of the model, even when
// labels were left from a larger model whose counts are gone.
TEST_F(CanvasRedraw, AfterRemovingAllLabelsOnlyTheModelsLabelsExist) {
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(model.truss.Add(Node{static_cast<double>(i), 0}));
    AddSupport("hinge", 0, 0);
    canvas.Redraw();
    model.truss.Reset();
    ASSERT_TRUE(model.truss.Add(Node{1, 1}));

    canvas.RemoveAllLabels();
    canvas.Redraw();
    EXPECT_EQ(LabelNames(), std::vector<std::string>{"lblNode1"});
}

} // namespace
} // namespace quervale
