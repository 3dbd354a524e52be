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

// A truss whose outer nodes carry loads pointing out of it with long captions, and supports:
// labels and arrow heads reach past the nodes on every side.
Model OutwardLoads() {
    Model model;
    Truss& truss = model.truss;
    for (Point p : {Point{0, 0}, Point{6, 0}, Point{3, 2}})
        EXPECT_TRUE(truss.Add(Node{p.X, p.Y}));
    EXPECT_TRUE(truss.Add(Member{0, {0, 0}, {6, 0}, 0}));
    EXPECT_TRUE(truss.Add(Member{0, {6, 0}, {3, 2}, 0}));
    EXPECT_TRUE(truss.Add(Member{0, {3, 2}, {0, 0}, 0}));
    EXPECT_TRUE(truss.Add(Force{0, 0, 123456.789, 180}));
    EXPECT_TRUE(truss.Add(Force{6, 0, -98765.4321, 0}));
    EXPECT_TRUE(truss.Add(Force{3, 2, 10000000, 90}));
    EXPECT_TRUE(truss.Add(Force{3, 2, 0.125, 225}));
    EXPECT_TRUE(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    EXPECT_TRUE(truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 6, 0}));
    return model;
}

// A tall, narrow panel pushed sideways at the top: its sides carry forces with long captions,
// which stand out past them.
Model TallPanel() {
    Model model;
    Truss& truss = model.truss;
    const Point corners[] = {{0, 0}, {1, 0}, {1, 3}, {0, 3}};
    for (Point p : corners)
        EXPECT_TRUE(truss.Add(Node{p.X, p.Y}));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(truss.Add(Member{0, corners[i], corners[(i + 1) % 4], 0}));
    EXPECT_TRUE(truss.Add(Member{0, corners[0], corners[2], 0}));
    EXPECT_TRUE(truss.Add(Force{1, 3, 123456.789, 180}));
    EXPECT_TRUE(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    EXPECT_TRUE(truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 1, 0}));
    return model;
}

struct Extent {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    void Add(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// What the drawing shows of the model, every line, circle and label box, the grid and the
// legend left out.
Extent DrawnExtent(const RecordingSurface& surface, double height) {
    Extent extent;
    for (const RecordingSurface::Line& line : surface.lines()) {
        bool legend = line.y1 == line.y2 && line.x1 == 150 && line.y1 >= height - kLegendHeight;
        if (line.color == kRed || legend)
            continue;
        extent.Add(line.x1, line.y1);
        extent.Add(line.x2, line.y2);
    }
    for (const RecordingSurface::Circle& circle : surface.circles()) {
        if (circle.color == kRed)
            continue;
        extent.Add(circle.cx - circle.r, circle.cy - circle.r);
        extent.Add(circle.cx + circle.r, circle.cy + circle.r);
    }
    for (const auto& [name, label] : surface.labels()) {
        if (name.starts_with("lblLegend"))
            continue;
        DrawingSurface::LabelSize size = surface.MeasureLabel(label.caption);
        extent.Add(label.left, label.top);
        extent.Add(label.left + size.width, label.top + size.height);
    }
    return extent;
}

// Every circle, arrow head and label box lies inside the margin of the room left of the grid's
// limit, and the drawing fills the room one way: one twip a unit more would not fit. (A room too
// narrow for a model heaps its labels, which the label placer then moves apart.)
TEST(Viewport, FitShowsTheWholeDrawingAndFillsTheRoom) {
    struct Case {
        std::string name;
        Model model;
        DrawingArea area;
        bool forces;
    };
    const DrawingArea window{23300, 11000, 20000, 0};
    const DrawingArea wide = DrawingArea::Whole(30000, 6000);
    const DrawingArea narrow = DrawingArea::Whole(3000, 12000);
    std::vector<Case> cases;
    auto add = [&](const std::string& name, const Model& model,
                   std::initializer_list<DrawingArea> areas) {
        for (const DrawingArea& area : areas)
            for (bool forces : {false, true})
                cases.push_back({name, model, area, forces});
    };
    for (const char* name : {"triangle", "warren-truss", "fink-roof", "pratt-bridge"})
        add(name, Example(name), {window, wide});
    add("outward loads", OutwardLoads(), {window, wide});
    add("tall panel", TallPanel(), {window, wide, narrow});
    for (Case& c : cases) {
        std::string what = c.name + " in " + std::to_string(c.area.width) + " x " +
                           std::to_string(c.area.height) + (c.forces ? " with forces" : "");
        Model& model = c.model;
        SolveResult result = Solve(model.truss);
        ApplySolveResult(result, model.truss);
        const Table<MemberResult>* forces = c.forces ? &result.members : nullptr;
        RecordingSurface surface;
        Canvas canvas(model, surface);
        canvas.SetArea(c.area);
        canvas.ShowMemberForces(forces);
        Apply(model, Fitted(model, forces, c.area, surface));
        canvas.Redraw();

        Extent drawn = DrawnExtent(surface, c.area.height);
        EXPECT_GE(drawn.left, kFitMargin - 1e-6) << what;
        EXPECT_GE(drawn.top, kFitMargin - 1e-6) << what;
        EXPECT_LE(drawn.right, c.area.openRight - kFitMargin + 1e-6) << what;
        EXPECT_LE(drawn.bottom, c.area.height - kFitMargin + 1e-6) << what;

        Extent span;
        for (const Node& node : model.truss.nodes())
            span.Add(node.X, node.Y);
        // A scale one twip larger widens the drawing by the model's span, arrows included.
        double growth = span.right - span.left + span.bottom - span.top + 4;
        double legend = forces != nullptr ? kLegendHeight : 0;
        double spareWidth = c.area.openRight - 2 * kFitMargin - (drawn.right - drawn.left);
        double spareHeight = c.area.height - 2 * kFitMargin - legend - (drawn.bottom - drawn.top);
        EXPECT_LT(std::min(spareWidth, spareHeight), growth) << what;
    }
}

// With member forces shown, the legend stands in the canvas's lower left corner: a fitted
// model keeps out of it however the window's shape makes the model fill the canvas.
TEST(Viewport, FitKeepsTheModelOffTheLegend) {
    for (const char* name : {"triangle", "pratt-bridge", "fink-roof"}) {
        // Heights from a window the model's height fills to one its width fills.
        for (double height = 2500; height <= 12000; height += 250) {
            const DrawingArea area{19300, height, 16000, 0};
            Model model = Example(name);
            SolveResult result = Solve(model.truss);
            ApplySolveResult(result, model.truss);
            RecordingSurface surface;
            Canvas canvas(model, surface);
            canvas.SetArea(area);
            canvas.ShowMemberForces(&result.members);
            Apply(model, Fitted(model, &result.members, area, surface));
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
    ViewPlace place = Fitted(model, nullptr, DrawingArea::Whole(10000, 8000), surface);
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
        canvas.SetArea(DrawingArea::Whole(10000, 9000, c.finest));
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

// The Warren example's labels: none covers another, none covers a node, none reaches past the
// grid's limit (under the output box, on screen).
TEST(CanvasLabels, KeepApartAndLeftOfTheGridsLimit) {
    Model model = Example("warren-truss");
    ApplySolveResult(Solve(model.truss), model.truss);
    RecordingSurface surface;
    Canvas canvas(model, surface);
    const double boxLeft = 9000;
    canvas.SetArea({boxLeft + 3300, 11000, boxLeft, 0});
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
    canvas.SetArea(DrawingArea::Whole(20000, 11000));
    canvas.ShowMemberForces(&result.members);
    canvas.Redraw();

    std::vector<RecordingSurface::Line> members;
    for (const RecordingSurface::Line& line : surface.lines())
        if (line.color != kRed)
            members.push_back(line);
    // Lines after the grid: members first, in table order, the one that carries nothing in
    // dashes along its length.
    ASSERT_GE(members.size(), 5u);
    EXPECT_EQ(members[0].color, kTensionColour);
    EXPECT_EQ(members[1].color, kCompressionColour);
    const CanvasPoint apex = canvas.ToCanvas(2, 2);
    const CanvasPoint foot = canvas.ToCanvas(0, 0);
    std::size_t next = 2;
    double drawn = 0;
    for (; next < members.size() && members[next].color == kNoForceColour; ++next) {
        const RecordingSurface::Line& dash = members[next];
        // On the line from the apex to the foot, and short.
        const double across =
            (dash.x1 - apex.x) * (foot.y - apex.y) - (dash.y1 - apex.y) * (foot.x - apex.x);
        EXPECT_NEAR(across / std::hypot(foot.x - apex.x, foot.y - apex.y), 0, 1e-6);
        drawn += std::hypot(dash.x2 - dash.x1, dash.y2 - dash.y1);
    }
    EXPECT_GE(next - 2, 3u) << "a dashed line is several dashes";
    const double whole = std::hypot(foot.x - apex.x, foot.y - apex.y);
    EXPECT_GT(drawn, 0.5 * whole);
    EXPECT_LT(drawn, 0.9 * whole);
    ASSERT_LT(next, members.size());
    EXPECT_EQ(members[next].color, kBlack);
    // The unsolved bar itself, not the load's black arrow after it.
    CanvasPoint end1 = canvas.ToCanvas(50, 50);
    CanvasPoint end2 = canvas.ToCanvas(60, 50);
    EXPECT_EQ(members[next].x1, end1.x);
    EXPECT_EQ(members[next].y1, end1.y);
    EXPECT_EQ(members[next].x2, end2.x);
    EXPECT_EQ(members[next].y2, end2.y);
    EXPECT_EQ(surface.label("lblMember1")->caption, "5");
    EXPECT_EQ(surface.label("lblMember2")->caption, "-7.071");
    EXPECT_EQ(surface.label("lblMember3")->caption, "0");
    EXPECT_EQ(surface.label("lblMember4"), nullptr);
    EXPECT_EQ(surface.label("lblLegend1")->caption, "tension");
    EXPECT_EQ(surface.label("lblLegend2")->caption, "compression");
    // The force labels are bare numbers: the legend names their unit when the model has one.
    model.settings.forceUnit = "kN";
    canvas.RemoveAllLabels();
    canvas.Redraw();
    EXPECT_EQ(surface.label("lblMember1")->caption, "5");
    EXPECT_EQ(surface.label("lblLegend1")->caption, "tension (kN)");
    EXPECT_EQ(surface.label("lblLegend2")->caption, "compression (kN)");
    EXPECT_EQ(surface.label("lblLegend3")->caption, "no force");

    canvas.ShowMemberForces(nullptr);
    canvas.RemoveAllLabels();
    canvas.Redraw();
    EXPECT_EQ(surface.label("lblMember1"), nullptr);
    EXPECT_EQ(surface.label("lblLegend1"), nullptr);
}

} // namespace
} // namespace quervale
