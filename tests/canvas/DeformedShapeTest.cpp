// SPDX-License-Identifier: GPL-3.0-or-later
// The deformed shape: its magnification, its dashes, and what a redraw draws of it.
#include "canvas/DeformedShape.h"
#include "canvas/Canvas.h"
#include "canvas/RecordingSurface.h"
#include "solver/Solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quervale {
namespace {

// Two nodes 10 apart that move, and one far off that has no displacement and so does not
// count toward the model's size.
double MagnificationOf(double dx, double dy, bool found = true) {
    Truss truss;
    for (Node node : {Node{0, 0}, Node{10, 0}, Node{1000, 0}})
        EXPECT_TRUE(truss.Add(node));
    SolveResult result;
    result.displacementsFound = true;
    result.nodes = Table<NodeResult>(3);
    result.nodes[2] = {dx, dy, found};
    result.nodes[1].found = true;
    return DeformedMagnification(truss, result);
}

// A tenth of the size, 1, over the largest displacement, rounded down to 1, 2, 2.5 or 5 times a
// power of ten.
TEST(DeformedShape, TheMagnificationIsANiceNumberBelowATenthOfTheSize) {
    struct Case {
        double dx;
        double dy;
        double magnification;
    };
    for (const Case& c : {Case{0.004, 0, 250}, Case{0, -0.003, 250}, Case{0.0011, 0, 500},
                          Case{0.001, 0, 1000}, Case{0.0006, 0.0008, 1000}, Case{0.3, 0, 2.5},
                          Case{20, 0, 0.05}, Case{1e-300, 0, 1e300}}) {
        const double found = MagnificationOf(c.dx, c.dy);
        EXPECT_NEAR(found, c.magnification, 1e-12 * c.magnification) << c.dx << ", " << c.dy;
        // Never past the tenth.
        EXPECT_LE(found * std::hypot(c.dx, c.dy), 1 + 1e-9) << c.dx << ", " << c.dy;
    }
    EXPECT_EQ(MagnificationOf(0, 0), 0) << "nothing moves";
    EXPECT_EQ(MagnificationOf(1, 0, false), 0) << "one node that moved has no size";
    EXPECT_EQ(MagnificationOf(std::nan(""), 0), 0);
    EXPECT_EQ(MagnificationCaption(250), "\xc3\x97 250");
}

TEST(DeformedShape, DashesLieOnTheLineAndOnlyWhereTheBoxIs) {
    const std::vector<CanvasSegment> inside = Dashes({0, 100}, {300, 100}, 1000, 1000);
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0].from.x, 0);
    EXPECT_EQ(inside[0].to.x, 90);
    EXPECT_EQ(inside[1].from.x, 150);
    EXPECT_EQ(inside[1].to.x, 240);
    for (const CanvasSegment& dash : inside)
        EXPECT_TRUE(dash.from.y == 100 && dash.to.y == 100);

    // From far off the box: dashes only across it and the dash's width beside it, still in
    // step with the line's start.
    const std::vector<CanvasSegment> long_ = Dashes({-1.5e9, 500}, {1500, 500}, 1000, 1000);
    ASSERT_FALSE(long_.empty());
    EXPECT_LE(long_.size(), 9u);
    EXPECT_GE(long_.front().from.x, -90);
    EXPECT_LE(long_.back().to.x, 1090);
    // The first may be cut where the line enters; the rest start a whole number of periods on.
    for (std::size_t i = 1; i < long_.size(); ++i)
        EXPECT_NEAR(std::fmod(long_[i].from.x + 1.5e9, 150), 0, 1e-6) << long_[i].from.x;

    EXPECT_TRUE(Dashes({-5000, -5000}, {-3000, 5000}, 1000, 1000).empty()) << "off the box";
    EXPECT_TRUE(Dashes({10, 10}, {10, 10}, 1000, 1000).empty()) << "no length";
    EXPECT_TRUE(Dashes({-1e300, 10}, {1e300, 10}, 1000, 1000).size() <= 9u) << "no overflow";
}

// The triangle on a hinge and a roller, EA 1: the apex moves by (10, -38.3), the roller by 20,
// so a tenth of the size 4 over 39.6 gives a magnification of 0.01.
TEST(DeformedShape, ARedrawDrawsTheMovedMembersDashedWithTheMagnificationInTheLegend) {
    Model model;
    model.view.SetOrigin(1000, 6000);
    for (Node node : {Node{0, 0}, Node{4, 0}, Node{2, 2}})
        ASSERT_TRUE(model.truss.Add(node));
    ASSERT_TRUE(model.truss.Add(Member{0, {0, 0}, {4, 0}, 0}));
    ASSERT_TRUE(model.truss.Add(Member{0, {4, 0}, {2, 2}, 0}));
    ASSERT_TRUE(model.truss.Add(Member{0, {2, 2}, {0, 0}, 0}));
    ASSERT_TRUE(model.truss.Add(Force{2, 2, 10, 270}));
    ASSERT_TRUE(model.truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    ASSERT_TRUE(model.truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 4, 0}));
    const SolveResult result = Solve(model.truss, {.displacements = true});
    ASSERT_TRUE(result.displacementsFound);
    RecordingSurface surface;
    Canvas canvas(model, surface);
    canvas.SetArea(DrawingArea::Whole(10000, 9000));

    auto deformedLines = [&] {
        std::vector<RecordingSurface::Line> lines;
        for (const RecordingSurface::Line& line : surface.lines())
            if (line.color == kDeformedColour)
                lines.push_back(line);
        return lines;
    };
    canvas.Redraw();
    EXPECT_TRUE(deformedLines().empty());
    EXPECT_EQ(surface.label("lblLegendDeformed"), nullptr);

    canvas.ShowDeformedShape(&result);
    canvas.RemoveAllLabels();
    canvas.Redraw();
    const std::vector<RecordingSurface::Line> lines = deformedLines();
    ASSERT_GT(lines.size(), 3u);
    const RecordingSurface::Label* legend = surface.label("lblLegendDeformed");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->caption, "deformed \xc3\x97 0.01");
    // The bottom chord's dashes start at the hinge, which stays, and run along the chord.
    const CanvasPoint hinge = canvas.ToCanvas(0, 0);
    EXPECT_EQ(lines.front().x1, hinge.x);
    EXPECT_EQ(lines.front().y1, hinge.y);
    const CanvasPoint roller = canvas.ToCanvas(4 + 0.01 * 20, 0);
    int onChord = 0;
    for (const RecordingSurface::Line& line : lines)
        if (line.y1 == hinge.y && line.y2 == hinge.y) {
            ++onChord;
            EXPECT_LE(line.x2, roller.x + 1e-9);
        }
    EXPECT_GE(onChord, static_cast<int>((roller.x - hinge.x) / 150));
}

} // namespace
} // namespace quervale
