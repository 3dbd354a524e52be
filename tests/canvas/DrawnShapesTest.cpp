// SPDX-License-Identifier: GPL-3.0-or-later
// The shapes the canvas draws for each element are the shapes a click picks it by: every point
// of its lines and circles, arrow heads included, finds it, and a point just past them does not.
#include "../support/DrawnAlone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace quervale {
namespace {

constexpr double kTolerance = 60;

// Loads at points with no node, so that each arrow, tail and all, is alone where it is drawn;
// a hinge (two arrows) and a roller.
Model SpreadOut() {
    Model model;
    model.view.SetOrigin(1000, 12000);
    Truss& truss = model.truss;
    EXPECT_TRUE(truss.Add(Node{0, 0}));
    EXPECT_TRUE(truss.Add(Node{4, 0}));
    EXPECT_TRUE(truss.Add(Member{0, {0, 0}, {4, 0}, 0}));
    EXPECT_TRUE(truss.Add(Force{8, 0, 10, 0}));
    EXPECT_TRUE(truss.Add(Force{8, 3, 2.5, 45}));
    EXPECT_TRUE(truss.Add(Force{8, 7, 1, 200}));
    EXPECT_TRUE(truss.Add(Force{12, 3, -4, 270}));
    EXPECT_TRUE(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 2, 5}));
    EXPECT_TRUE(truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 12, 8}));
    return model;
}

std::string Name(const ElementRef& element, double x, double y) {
    std::ostringstream text;
    text << static_cast<int>(element.kind) << " #" << element.number << " at " << x << ", " << y;
    return text.str();
}

TEST(DrawnShapes, AClickOnAnyPointOfAnElementsDrawingPicksIt) {
    Model model = SpreadOut();
    RecordingSurface unused;
    Canvas canvas(model, unused);
    const ElementRef elements[] = {
        {ElementKind::Node, 1},  {ElementKind::Node, 2},    {ElementKind::Member, 1},
        {ElementKind::Force, 1}, {ElementKind::Force, 2},   {ElementKind::Force, 3},
        {ElementKind::Force, 4}, {ElementKind::Support, 1}, {ElementKind::Support, 2},
    };
    for (const ElementRef& element : elements) {
        RecordingSurface drawn = DrawnAlone(model, element, DrawingArea::Whole(20000, 13000));
        ASSERT_FALSE(drawn.shapes().empty());
        auto picks = [&](double x, double y) {
            return ElementAt(canvas, model.truss, x, y, kTolerance);
        };
        // A point past one shape can lie on another of the same drawing (a support's
        // triangle meets its ground): nothing is picked only beyond the reach of all of them.
        auto clearOfAll = [&](double x, double y) {
            for (const RecordingSurface::Circle& circle : drawn.circles())
                if (std::abs(std::hypot(x - circle.cx, y - circle.cy) - circle.r) <= kTolerance)
                    return false;
            for (const RecordingSurface::Line& line : drawn.lines()) {
                double dx = line.x2 - line.x1;
                double dy = line.y2 - line.y1;
                double t = std::clamp(((x - line.x1) * dx + (y - line.y1) * dy) /
                                          std::max(dx * dx + dy * dy, 1e-9),
                                      0.0, 1.0);
                if (std::hypot(x - line.x1 - t * dx, y - line.y1 - t * dy) <= kTolerance)
                    return false;
            }
            return true;
        };
        for (const RecordingSurface::Circle& circle : drawn.circles())
            for (double angle : {1.0, 2.5, 4.0, 5.5}) { // off the member along y = 0
                double x = circle.cx + circle.r * std::cos(angle);
                double y = circle.cy + circle.r * std::sin(angle);
                EXPECT_EQ(picks(x, y), element) << Name(element, x, y);
                // Past the circle by more than the tolerance: nothing, but for the element's own
                // arrows, which start inside the ring round a load or a support at no node.
                double far = circle.r + 2 * kTolerance;
                x = circle.cx + far * std::cos(angle);
                y = circle.cy + far * std::sin(angle);
                if (!clearOfAll(x, y))
                    continue;
                std::optional<ElementRef> beyond = picks(x, y);
                if (circle.color == kOrphanColour && beyond == element)
                    continue;
                EXPECT_EQ(beyond, std::nullopt) << Name(element, x, y);
            }
        for (const RecordingSurface::Line& line : drawn.lines()) {
            // A member's ends lie on its nodes, which win there.
            bool member = element.kind == ElementKind::Member;
            for (double t : member ? std::vector{0.25, 0.5, 0.75} : std::vector{0.0, 0.5, 1.0}) {
                double x = line.x1 + t * (line.x2 - line.x1);
                double y = line.y1 + t * (line.y2 - line.y1);
                EXPECT_EQ(picks(x, y), element) << Name(element, x, y);
            }
            // Beyond the line's far end, an arrow head's tip included, by twice the tolerance.
            double length = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
            double x = line.x2 + (line.x2 - line.x1) / length * 2 * kTolerance;
            double y = line.y2 + (line.y2 - line.y1) / length * 2 * kTolerance;
            if (clearOfAll(x, y)) {
                EXPECT_EQ(picks(x, y), std::nullopt) << Name(element, x, y);
            }
        }
    }
}

} // namespace
} // namespace quervale
