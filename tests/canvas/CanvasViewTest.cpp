// SPDX-License-Identifier: GPL-3.0-or-later
// Working on the canvas: zoom and pan keep the drawing where the user looks, Fit shows all of
// it, the grid thins out, labels keep apart, clicks find elements, and solved members show
// their forces.
#include "canvas/Canvas.h"
#include "canvas/HitTest.h"
#include "canvas/RecordingSurface.h"
#include "canvas/Viewport.h"
#include "io/SaveFileReader.h"
#include "solver/Solve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace quervale {
namespace {

Model Example(const char* name) {
    Result<Model> read =
        ReadSaveFile(std::string(QUERVALE_SOURCE_DIR) + "/examples/" + name + ".qvf");
    EXPECT_TRUE(read.ok()) << name;
    return read.ok() ? read.value() : Model();
}

void Apply(Model& model, const ViewPlace& place) {
    model.view.SetPlace(place.originX, place.originY, place.scale);
}

TEST(Viewport, ZoomKeepsThePointUnderThePointerStill) {
    struct Case {
        int scale;
        double factor;
        int zoomed;
    };
    // Whole twips per unit, at least one different, never below 1.
    for (Case c : {Case{1000, 1.25, 1250}, Case{1000, 0.8, 800}, Case{2, 1.25, 3}, Case{1, 0.8, 1},
                   Case{3, 0.8, 2}}) {
        Model model;
        model.view.SetOrigin(1234, 5678);
        ASSERT_TRUE(model.view.SetScaleText(std::to_string(c.scale)));
        RecordingSurface surface;
        Canvas canvas(model, surface);
        Point under = canvas.ToModel(4321, 987);
        Apply(model, ZoomedAbout(model.view, c.factor, 4321, 987));
        EXPECT_EQ(model.view.scale(), c.zoomed) << c.scale << " x " << c.factor;
        CanvasPoint after = canvas.ToCanvas(under.X, under.Y);
        EXPECT_NEAR(after.x, 4321, 1e-6);
        EXPECT_NEAR(after.y, 987, 1e-6);
    }
}

// Every line and circle the model draws, and every label's box, lies on the canvas left of the
// output box.
TEST(Viewport, FitShowsTheWholeDrawingOnTheCanvas) {
    const WindowMetrics metrics{12000, 20000, 11000, 0};
    for (const char* name : {"triangle", "warren-truss", "fink-roof", "pratt-bridge"}) {
        Model model = Example(name);
        ApplySolveResult(Solve(model.truss), model.truss);
        RecordingSurface surface;
        Canvas canvas(model, surface);
        canvas.SetWindowMetrics(metrics);
        Apply(model, Fitted(model, metrics, surface, false));
        canvas.Redraw();
        auto inside = [&](double x, double y) {
            return x >= 0 && x <= metrics.outputBoxLeft && y >= 0 && y <= metrics.canvasHeight;
        };
        for (const RecordingSurface::Line& line : surface.lines()) {
            if (line.color == kRed)
                continue; // the grid runs to the window's edges
            EXPECT_TRUE(inside(line.x1, line.y1) && inside(line.x2, line.y2)) << name;
        }
        for (const auto& [label, box] : surface.labels()) {
            DrawingSurface::LabelSize size = surface.MeasureLabel(box.caption);
            EXPECT_TRUE(inside(box.left, box.top) &&
                        inside(box.left + size.width, box.top + size.height))
                << name << " " << label;
        }
        // And it uses the room: the drawing is not a speck in the middle.
        EXPECT_GT(model.view.scale(), 500) << name;
    }
}

// With member forces shown, the legend stands in the canvas's lower left corner: a fitted
// model keeps out of it however the window's shape makes the model fill the canvas.
TEST(Viewport, FitKeepsTheModelOffTheLegend) {
    for (const char* name : {"triangle", "pratt-bridge", "fink-roof"}) {
        // Heights from a window the model's height fills to one its width fills.
        for (double height = 2500; height <= 12000; height += 250) {
            const WindowMetrics metrics{height, 16000, height, 0};
            Model model = Example(name);
            SolveResult result = Solve(model.truss);
            ApplySolveResult(result, model.truss);
            RecordingSurface surface;
            Canvas canvas(model, surface);
            canvas.SetWindowMetrics(metrics);
            canvas.ShowMemberForces(&result.members);
            Apply(model, Fitted(model, metrics, surface, true));
            canvas.Redraw();

            double legendRight = 0;
            for (const auto& [label, box] : surface.labels())
                if (label.starts_with("lblLegend"))
                    legendRight =
                        std::max(legendRight, box.left + surface.MeasureLabel(box.caption).width);
            const double legendTop = height - kLegendHeight;
            auto inLegend = [&](double x, double y) { return x <= legendRight && y >= legendTop; };
            for (const RecordingSurface::Line& line : surface.lines()) {
                bool legendSample =
                    line.y1 == line.y2 && line.x1 == 150 && inLegend(line.x1, line.y1);
                if (line.color == kRed || legendSample)
                    continue;
                EXPECT_FALSE(inLegend(line.x1, line.y1) || inLegend(line.x2, line.y2))
                    << name << " at " << height;
            }
            for (const auto& [label, box] : surface.labels()) {
                if (label.starts_with("lblLegend"))
                    continue;
                DrawingSurface::LabelSize size = surface.MeasureLabel(box.caption);
                EXPECT_FALSE(box.left <= legendRight && box.top + size.height >= legendTop)
                    << name << " at " << height << " " << label;
            }
        }
    }
}

TEST(Viewport, AnEmptyModelKeepsItsView) {
    Model model;
    model.view.SetOrigin(10, 20);
    RecordingSurface surface;
    ViewPlace place = Fitted(model, {9000, 10000, 8000, 0}, surface, false);
    EXPECT_EQ(place.originX, 10);
    EXPECT_EQ(place.originY, 20);
    EXPECT_EQ(place.scale, 1000);
}

// Lines closer than the finest step are thinned to every 2nd, 5th, 10th...; the axes stay.
TEST(CanvasGridThinning, KeepsEveryKthLineAndTheAxes) {
    struct Case {
        int scale;
        double finest;
        int every;
    };
    for (Case c : {Case{1000, 90, 1}, Case{60, 90, 2}, Case{20, 90, 5}, Case{10, 90, 10},
                   Case{1, 90, 100}, Case{1000, 0, 1}}) {
        Model model;
        ASSERT_TRUE(model.view.SetScaleText(std::to_string(c.scale)));
        RecordingSurface surface;
        Canvas canvas(model, surface);
        canvas.SetWindowMetrics({9000, 10000, 9000, c.finest});
        canvas.DrawGrid(1000, 6000);
        std::set<double> columns;
        for (const RecordingSurface::Line& line : surface.lines())
            if (line.x1 == line.x2 && line.y1 == 6000)
                columns.insert(line.x1);
        ASSERT_TRUE(columns.count(1000)) << c.scale; // the y axis
        double step = *std::next(columns.begin(), 2) - *std::next(columns.begin());
        EXPECT_EQ(step, c.every * c.scale) << c.scale;
    }
}

// The Warren example's labels: none covers another, none covers a node, none reaches under
// the output box.
TEST(CanvasLabels, KeepApartAndClearOfTheOutputBox) {
    Model model = Example("warren-truss");
    ApplySolveResult(Solve(model.truss), model.truss);
    RecordingSurface surface;
    Canvas canvas(model, surface);
    const double boxLeft = 9000;
    canvas.SetWindowMetrics({12000, boxLeft, 11000, 0});
    canvas.Redraw();
    struct Box {
        std::string name;
        double left, top, right, bottom;
    };
    std::vector<Box> boxes;
    for (const auto& [name, label] : surface.labels()) {
        DrawingSurface::LabelSize size = surface.MeasureLabel(label.caption);
        boxes.push_back(
            {name, label.left, label.top, label.left + size.width, label.top + size.height});
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        if (a.left < boxLeft) {
            EXPECT_LE(a.right, boxLeft) << a.name;
        }
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            bool overlap = a.left < b.right - 0.5 && b.left < a.right - 0.5 &&
                           a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
            EXPECT_FALSE(overlap) << a.name << " and " << b.name;
        }
        for (const Node& node : model.truss.nodes()) {
            CanvasPoint c = canvas.ToCanvas(node.X, node.Y);
            bool covers = a.left < c.x + kNodeRadius - 0.5 && c.x - kNodeRadius < a.right - 0.5 &&
                          a.top < c.y + kNodeRadius - 0.5 && c.y - kNodeRadius < a.bottom - 0.5;
            EXPECT_FALSE(covers) << a.name;
        }
    }
}

TEST(CanvasHitTest, FindsTheElementUnderThePointer) {
    Model model;
    Truss& truss = model.truss;
    for (Point p : {Point{0, 0}, Point{4, 0}, Point{2, 2}})
        ASSERT_TRUE(truss.Add(Node{p.X, p.Y}));
    ASSERT_TRUE(truss.Add(Member{0, {0, 0}, {4, 0}, 0}));
    ASSERT_TRUE(truss.Add(Member{0, {4, 0}, {2, 2}, 0}));
    ASSERT_TRUE(truss.Add(Force{2, 2, 10, 90}));
    ASSERT_TRUE(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    model.view.SetOrigin(1000, 6000);
    RecordingSurface surface;
    Canvas canvas(model, surface);
    struct Case {
        double x, y; // model units
        std::optional<ElementRef> expected;
    };
    const Case cases[] = {
        {0.02, 0.03, ElementRef{ElementKind::Node, 1}},   // a node wins over what starts there
        {2, 0.03, ElementRef{ElementKind::Member, 1}},    // on the bottom chord
        {3, 1.02, ElementRef{ElementKind::Member, 2}},    // on the inclined member
        {2, 2.6, ElementRef{ElementKind::Force, 1}},      // on the load's shaft, pointing up
        {0, -0.6, ElementRef{ElementKind::Support, 1}},   // on the hinge's vertical arrow
        {0.6, 0.02, ElementRef{ElementKind::Support, 1}}, // on its horizontal arrow, over a chord
        {1, 1.5, std::nullopt},
    };
    for (const Case& c : cases) {
        CanvasPoint at = canvas.ToCanvas(c.x, c.y);
        EXPECT_EQ(ElementAt(canvas, truss, at.x, at.y, 60), c.expected) << c.x << "," << c.y;
    }
}

// A triangle under a load at its apex: the bottom chord pulls, the rafters push; with a bar
// that no joint reaches, unsolved, and one that carries nothing.
TEST(CanvasMemberForces, ColourEachMemberBySignWithItsValueAndALegend) {
    Model model = Example("triangle");
    ASSERT_TRUE(model.truss.Add(Member{0, {50, 50}, {60, 50}, 0}));
    SolveResult result = Solve(model.truss);
    result.members[3].force = 0.0001; // as a bar carrying nothing would show
    RecordingSurface surface;
    Canvas canvas(model, surface);
    canvas.SetWindowMetrics({12000, 20000, 11000, 0});
    canvas.ShowMemberForces(&result.members);
    canvas.Redraw();

    std::vector<RecordingSurface::Line> members;
    for (const RecordingSurface::Line& line : surface.lines())
        if (line.color != kRed)
            members.push_back(line);
    // Lines after the grid: members first, in table order.
    ASSERT_GE(members.size(), 4u);
    EXPECT_EQ(members[0].color, kTensionColour);
    EXPECT_EQ(members[1].color, kCompressionColour);
    EXPECT_EQ(members[2].color, kNoForceColour);
    EXPECT_EQ(members[3].color, kBlack);
    // The unsolved bar itself, not the load's black arrow after it.
    CanvasPoint end1 = canvas.ToCanvas(50, 50);
    CanvasPoint end2 = canvas.ToCanvas(60, 50);
    EXPECT_EQ(members[3].x1, end1.x);
    EXPECT_EQ(members[3].y1, end1.y);
    EXPECT_EQ(members[3].x2, end2.x);
    EXPECT_EQ(members[3].y2, end2.y);
    EXPECT_EQ(surface.label("lblMember1")->caption, "5");
    EXPECT_EQ(surface.label("lblMember2")->caption, "-7.071");
    EXPECT_EQ(surface.label("lblMember4"), nullptr);
    EXPECT_EQ(surface.label("lblLegend1")->caption, "tension");
    EXPECT_EQ(surface.label("lblLegend2")->caption, "compression");

    canvas.ShowMemberForces(nullptr);
    canvas.RemoveAllLabels();
    canvas.Redraw();
    EXPECT_EQ(surface.label("lblMember1"), nullptr);
    EXPECT_EQ(surface.label("lblLegend1"), nullptr);
}

} // namespace
} // namespace quervale
