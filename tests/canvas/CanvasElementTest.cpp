// SPDX-License-Identifier: GPL-3.0-or-later
// Nodes, members, loads and supports drawn one at a time, checked against the recorded twips.
#include "canvas/Canvas.h"
#include "canvas/RecordingSurface.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace quervale {
namespace {

// Arrow barbs and their labels come from sines and cosines: two decimals are what matters.
constexpr double kTwipTolerance = 0.005;

// A point on the canvas in twips, used for the expected ends of lines and the expected places of
// labels.
struct Xy {
    double x;
    double y;
};

// Checks each end to within kTwipTolerance and requires black, so every member, shaft and barb
// checked here must be drawn in black.
void ExpectLine(const RecordingSurface::Line& line, Xy from, Xy to) {
    EXPECT_NEAR(line.x1, from.x, kTwipTolerance);
    EXPECT_NEAR(line.y1, from.y, kTwipTolerance);
    EXPECT_NEAR(line.x2, to.x, kTwipTolerance);
    EXPECT_NEAR(line.y2, to.y, kTwipTolerance);
    EXPECT_EQ(line.color, kBlack);
}

// Origin (1000, 6000) twips at 1000 twips per model unit, so the model point (2, 1) is at
// (3000, 5000) on the canvas.
class CanvasElements : public ::testing::Test {
protected:
    // Drawing area 10000 wide and 9000 high, large enough that nothing in these tests is cut off
    // at an edge.
    CanvasElements() {
        model.view.SetOrigin(1000, 6000);
        canvas.SetArea(DrawingArea::Whole(10000, 9000));
    }

    Model model;
    RecordingSurface surface;
    // Declared after model and surface, so both are constructed before the canvas that is handed
    // references to them.
    Canvas canvas{model, surface};
};

// Node 2 at (-1, 0.5) maps to (1000 - 1000, 6000 - 500) = (0, 5500). This shows that a negative
// model x can land exactly on the canvas edge.
TEST_F(CanvasElements, NodeIsACircleWithItsLabelLevelWithTheCirclesBottom) {
    ASSERT_TRUE(model.truss.Add(Node{2, 1}));
    ASSERT_TRUE(model.truss.Add(Node{-1, 0.5}));
    canvas.DrawNode(1);
    canvas.DrawNode(2);

    auto circles = surface.circles();
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].cx, 3000);
    EXPECT_EQ(circles[0].cy, 5000);
    EXPECT_EQ(circles[0].r, 50);
    EXPECT_EQ(circles[0].color, kBlack);
    EXPECT_EQ(circles[1].cx, 0);
    EXPECT_EQ(circles[1].cy, 5500);

    const RecordingSurface::Label* label = surface.label("lblNode1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->left, 3000);
    // Canvas y grows downward, so top 5050 is the circle's centre 5000 plus its radius 50: the
    // label's top sits level with the circle's bottom.
    EXPECT_EQ(label->top, 5050);
    EXPECT_EQ(label->caption, "1");
    ASSERT_NE(surface.label("lblNode2"), nullptr);
    EXPECT_EQ(surface.label("lblNode2")->caption, "2");
}

// A load or a support where no node stands acts on no joint: a hollow ring round its point says
// so; one at a node has none.
TEST_F(CanvasElements, ALoadOrASupportWhereNoNodeIsIsRinged) {
    // Force 1 at (2, 1) and the roller at (-1, 0.5) have no node under them; force 2 and the hinge
    // stand on node 1 at the origin.
    ASSERT_TRUE(model.truss.Add(Node{0, 0}));
    ASSERT_TRUE(model.truss.Add(Force{2, 1, 10, 270}));
    ASSERT_TRUE(model.truss.Add(Force{0, 0, 10, 270}));
    ASSERT_TRUE(model.truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    ASSERT_TRUE(model.truss.Add(Support{SupportKind::Roller, "", false, 0, 0, -1, 0.5}));
    // Force i is drawn before support i, so the first ring comes from force 1 and the second from
    // support 2.
    for (int i = 1; i <= 2; ++i) {
        canvas.DrawForce(i);
        canvas.DrawSupport(i);
    }
    // The roller's own symbol stands on circles too; the rings are those in the warning colour.
    std::vector<RecordingSurface::Circle> circles;
    // Only circles in kOrphanColour count, which keeps the roller's own wheel circles out of the
    // comparison.
    for (const RecordingSurface::Circle& circle : surface.circles())
        if (circle.color == kOrphanColour)
            circles.push_back(circle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].cx, 3000);
    EXPECT_EQ(circles[0].cy, 5000);
    EXPECT_EQ(circles[0].r, 2 * kNodeRadius);
    EXPECT_EQ(circles[0].color, kOrphanColour);
    EXPECT_EQ(circles[1].cx, 0);
    EXPECT_EQ(circles[1].cy, 5500);
    EXPECT_EQ(circles[1].color, kOrphanColour);
}

// The member is drawn from its stored end points, so no node is needed: (2, 1) maps to (3000,
// 5000) and (0, 0) to (1000, 6000).
TEST_F(CanvasElements, MemberIsOneLineBetweenItsStoredPointsWithoutALabel) {
    ASSERT_TRUE(model.truss.Add(Member{0, {2, 1}, {0, 0}, 0}));
    canvas.DrawMember(1);
    auto lines = surface.lines();
    ASSERT_EQ(lines.size(), 1u);
    ExpectLine(lines[0], {3000, 5000}, {1000, 6000});
    EXPECT_TRUE(surface.labels().empty());
}

// A load at (2, 1) of this magnitude and angle, or a support there whose arrow is looked at.
enum class Arrow { Force, Roller, Hinge };

// One arrow expectation. firstLine skips whatever the support's symbol draws before the arrow, and
// the three lines from there are the shaft and its two barbs.
struct ArrowCase {
    const char* what;
    Arrow arrow;
    int scale;
    double angle;
    double magnitude;
    std::size_t firstLine; // the arrow's shaft among the lines drawn
    Xy head;
    Xy barb1;
    Xy barb2;
    const char* label;
    Xy labelAt;
    const char* caption;
};

// Lets gtest print a failing case by its description instead of dumping the struct's bytes.
void PrintTo(const ArrowCase& c, std::ostream* out) {
    *out << c.what;
}

class CanvasArrows : public CanvasElements, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(CanvasArrows, ShaftOfOneUnitFixedBarbsAndLabelBackFromTheHead) {
    const ArrowCase& c = GetParam();
    // The scale is set as text, as a user would type it, and doubles as the shaft length in twips.
    ASSERT_TRUE(model.view.SetScaleText(std::to_string(c.scale)));
    switch (c.arrow) {
    case Arrow::Force:
        ASSERT_TRUE(model.truss.Add(Force{2, 1, c.magnitude, c.angle}));
        canvas.DrawForce(1);
        break;
    case Arrow::Roller:
    case Arrow::Hinge:
        ASSERT_TRUE(model.truss.Add(
            Support{c.arrow == Arrow::Hinge ? SupportKind::Hinge : SupportKind::Roller, "", false,
                    0, 0, 2, 1}));
        canvas.DrawSupport(1);
        break;
    }

    auto lines = surface.lines();
    // Exactly three lines after firstLine: nothing may be drawn after the arrow's second barb.
    ASSERT_EQ(lines.size(), c.firstLine + 3);
    // The tail is the model point (2, 1) at the case's scale; at scale 300 that gives (1000 + 600,
    // 6000 - 300) = (1600, 5700).
    Xy tail{1000 + 2.0 * c.scale, 6000 - 1.0 * c.scale};
    ExpectLine(lines[c.firstLine], tail, c.head);
    ExpectLine(lines[c.firstLine + 1], c.head, c.barb1);
    ExpectLine(lines[c.firstLine + 2], c.head, c.barb2);

    const RecordingSurface::Label* label = surface.label(c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->left, c.labelAt.x, kTwipTolerance);
    EXPECT_NEAR(label->top, c.labelAt.y, kTwipTolerance);
    EXPECT_EQ(label->caption, c.caption);
}

// Every barb here is 200 twips long at 20 degrees off the shaft. For the force at 0, the head
// (4000, 5000) less (187.94, 68.40) gives (3812.06, 4931.60), and 187.94² + 68.40² = 200². Shaft
// length depends on scale, not on magnitude: 10 and 5 both give 1000 twips. Labels sit 500 twips
// back from the head along the shaft.
INSTANTIATE_TEST_SUITE_P(
    , CanvasArrows,
    ::testing::Values(ArrowCase{"force at 0",
                                Arrow::Force,
                                1000,
                                0,
                                10,
                                0,
                                {4000, 5000},
                                {3812.06, 4931.60},
                                {3812.06, 5068.40},
                                "lblForce1",
                                {3500, 5000},
                                "10"},
                      ArrowCase{"a negative force points the same way",
                                Arrow::Force,
                                1000,
                                0,
                                -10,
                                0,
                                {4000, 5000},
                                {3812.06, 4931.60},
                                {3812.06, 5068.40},
                                "lblForce1",
                                {3500, 5000},
                                "-10"},
                      // A hinge's second arrow, after its symbol's nine lines (triangle, base,
                      // five hatches) and its vertical arrow.
                      ArrowCase{"horizontal reaction label 90 below the shaft",
                                Arrow::Hinge,
                                1000,
                                0,
                                0,
                                12,
                                {4000, 5000},
                                {3812.06, 4931.60},
                                {3812.06, 5068.40},
                                "lblSupportForce2",
                                {3500, 5090},
                                "H1"},
                      // After the roller's triangle and ground line.
                      ArrowCase{"vertical reaction",
                                Arrow::Roller,
                                1000,
                                270,
                                0,
                                4,
                                {3000, 6000},
                                {3068.40, 5812.06},
                                {2931.60, 5812.06},
                                "lblSupportForce1",
                                {3000, 5500},
                                "V1"},
                      ArrowCase{"force at 90",
                                Arrow::Force,
                                1000,
                                90,
                                5,
                                0,
                                {3000, 4000},
                                {2931.60, 4187.94},
                                {3068.40, 4187.94},
                                "lblForce1",
                                {3000, 4500},
                                "5"},
                      // Tail at (1600, 5700): barbs and label offset do not scale, so the label
                      // sits 500 twips back from a 300-twip shaft, behind the tail.
                      ArrowCase{"scale 300",
                                Arrow::Force,
                                300,
                                0,
                                1,
                                0,
                                {1900, 5700},
                                {1712.06, 5631.60},
                                {1712.06, 5768.40},
                                "lblForce1",
                                {1400, 5700},
                                "1"}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) {
        // Builds the gtest name by replacing each character that is not a letter or digit with
        // '_', so "force at 0" becomes "force_at_0". The cast to unsigned char keeps isalnum
        // defined for bytes above 127.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Both nodes stand at (1, 0). The first is drawn at 1000 + 1000 = 2000 and the second, after the
// change, at 1000 + 500 = 1500; the circle already drawn does not move.
TEST_F(CanvasElements, ElementsAddedAfterAChangeOfScaleUseTheNewScale) {
    ASSERT_TRUE(model.truss.Add(Node{1, 0}));
    ASSERT_TRUE(model.truss.Add(Node{1, 0}));
    canvas.DrawNode(1);
    ASSERT_TRUE(model.view.SetScaleText("500"));
    canvas.DrawNode(2);
    auto circles = surface.circles();
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].cx, 2000);
    EXPECT_EQ(circles[1].cx, 1500);
}

// The stray label is created straight on the surface, and the truss is reset before removal.
// Removal therefore cannot work from element counts and must take every label on the surface.
TEST_F(CanvasElements, RemoveAllLabelsRemovesEveryLabelWhateverTheCountsSay) {
    ASSERT_TRUE(model.truss.Add(Node{0, 0}));
    ASSERT_TRUE(model.truss.Add(Force{0, 0, 3, 45}));
    canvas.DrawNode(1);
    canvas.DrawForce(1);
    surface.CreateLabel("lblSupportForce9", 0, 0, "stray", 0, kBlack);
    model.truss.Reset();
    canvas.RemoveAllLabels();
    EXPECT_TRUE(surface.labels().empty());
    // The four shapes are the node's circle and the force's shaft and two barbs. The drawing
    // itself must survive the removal of the labels.
    EXPECT_EQ(surface.shapes().size(), 4u) << "removing labels leaves the drawing";
}

// The opposite split to the test above: Clear empties the shapes but leaves the node's label in
// place.
TEST_F(CanvasElements, ClearWipesTheDrawingAndKeepsTheLabels) {
    ASSERT_TRUE(model.truss.Add(Node{0, 0}));
    canvas.DrawNode(1);
    canvas.Clear();
    EXPECT_TRUE(surface.shapes().empty());
    EXPECT_NE(surface.label("lblNode1"), nullptr);
}

} // namespace
} // namespace quervale
