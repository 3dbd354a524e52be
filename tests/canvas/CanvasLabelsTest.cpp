// SPDX-License-Identifier: GPL-3.0-or-later
// The labels of a drawing: none covers another or leaves the drawing, the important ones keep
// their room where it runs short, and member forces stand upright beside their members.
#include "../support/BridgeTruss.h"
#include "canvas/Canvas.h"
#include "canvas/RecordingSurface.h"
#include "canvas/Viewport.h"
#include "io/SaveFileReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace quervale {
namespace {

// 1280 x 800 pixels at 15 twips a pixel.
const DrawingArea kWindow = DrawingArea::OfPixels(1280, 800, 15);

struct Placed {
    std::string name;
    LabelBox box;
};

std::vector<Placed> PlacedLabels(const RecordingSurface& surface) {
    std::vector<Placed> placed;
    for (const auto& [name, label] : surface.labels()) {
        DrawingSurface::LabelSize size = surface.MeasureLabel(label.caption);
        placed.push_back({name, {label.left, label.top, size.width, size.height, label.angle}});
    }
    return placed;
}

// Whether the point lies inside the box, turned or not, by more than a twip.
bool Holds(const LabelBox& box, double x, double y) {
    double turn = box.angle * std::numbers::pi / 180;
    double dx = x - (box.left + box.width / 2);
    double dy = y - (box.top + box.height / 2);
    // Back into the box's own frame: anticlockwise as seen is clockwise in y-down terms.
    double u = dx * std::cos(turn) - dy * std::sin(turn);
    double v = dx * std::sin(turn) + dy * std::cos(turn);
    return std::abs(u) < box.width / 2 - 1 && std::abs(v) < box.height / 2 - 1;
}

// Points spread over the box, its corners and edges included.
std::vector<std::pair<double, double>> Samples(const LabelBox& box) {
    std::vector<std::pair<double, double>> points;
    double turn = box.angle * std::numbers::pi / 180;
    double cx = box.left + box.width / 2;
    double cy = box.top + box.height / 2;
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 4; ++j) {
            double u = (i / 8.0 - 0.5) * box.width;
            double v = (j / 4.0 - 0.5) * box.height;
            points.emplace_back(cx + u * std::cos(turn) + v * std::sin(turn),
                                cy - u * std::sin(turn) + v * std::cos(turn));
        }
    return points;
}

bool Overlap(const LabelBox& a, const LabelBox& b) {
    for (auto [x, y] : Samples(a))
        if (Holds(b, x, y))
            return true;
    for (auto [x, y] : Samples(b))
        if (Holds(a, x, y))
            return true;
    return false;
}

// Every pair of labels apart, and every label wholly inside the drawing.
void ExpectApartAndInside(const RecordingSurface& surface, const DrawingArea& area,
                          const std::string& what) {
    std::vector<Placed> placed = PlacedLabels(surface);
    for (const Placed& label : placed) {
        LabelBox bounds = label.box.Bounds();
        EXPECT_TRUE(bounds.left >= -0.01 && bounds.top >= -0.01 &&
                    bounds.left + bounds.width <= area.width + 0.01 &&
                    bounds.top + bounds.height <= area.height + 0.01)
            << what << ": " << label.name << " leaves the drawing";
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.box.Bounds().left < b.box.Bounds().left;
    });
    int overlaps = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        LabelBox a = placed[i].box.Bounds();
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            LabelBox b = placed[j].box.Bounds();
            if (b.left > a.left + a.width)
                break;
            if (Overlap(placed[i].box, placed[j].box) && ++overlaps <= 5)
                ADD_FAILURE() << what << ": " << placed[i].name << " overlaps " << placed[j].name;
        }
    }
}

struct Drawn {
    Model model;
    Table<MemberResult> forces;
};

// Fitted to the window, at the saved view, and zoomed far out and far in about the middle.
void CheckEveryView(Drawn& drawn, const std::string& what) {
    RecordingSurface surface;
    Canvas canvas(drawn.model, surface);
    canvas.SetArea(kWindow);
    canvas.ShowMemberForces(&drawn.forces);
    auto check = [&](const std::string& view) {
        canvas.RemoveAllLabels();
        canvas.Redraw();
        EXPECT_FALSE(surface.labels().empty()) << what << ", " << view;
        ExpectApartAndInside(surface, kWindow, what + ", " + view);
    };
    check("saved view");
    ViewPlace fitted = Fitted(drawn.model, &drawn.forces, kWindow, surface);
    drawn.model.view.SetPlace(fitted.originX, fitted.originY, fitted.scale);
    check("fitted");
    for (double factor : {0.05, 20.0}) {
        ViewPlace zoomed =
            ZoomedAbout(drawn.model.view, factor, kWindow.width / 2, kWindow.height / 2);
        drawn.model.view.SetPlace(zoomed.originX, zoomed.originY, zoomed.scale);
        check("zoomed by " + std::to_string(factor));
    }
}

class ExampleLabels : public ::testing::TestWithParam<const char*> {};

TEST_P(ExampleLabels, NeverOverlapNorLeaveTheDrawing) {
    std::string path = std::string(QUERVALE_SOURCE_DIR "/examples/") + GetParam() + ".qvf";
    Result<Model> read = ReadSaveFile(path);
    ASSERT_TRUE(read) << path;
    Drawn drawn{read.value(), MadeUpForces(read.value().truss)};
    CheckEveryView(drawn, GetParam());
}

INSTANTIATE_TEST_SUITE_P(, ExampleLabels,
                         ::testing::Values("fink-roof", "howe-bridge", "k-truss", "mechanism",
                                           "pratt-bridge", "three-hinged-arch",
                                           "triangle-on-rollers", "triangle", "two-hinged-truss",
                                           "warren-truss"));

TEST(BridgeLabels, NeverOverlapNorLeaveTheDrawing) {
    Model bridge = BridgeTruss(32001);
    ASSERT_EQ(bridge.truss.memberCount(), 32001);
    Drawn drawn{bridge, MadeUpForces(bridge.truss)};
    CheckEveryView(drawn, "bridge");
}

// A small truss drawn at one twip a unit heaps every label on one spot: the reactions keep
// their labels and others give way, rather than pile up, until a zoom makes room for all of
// them again.
TEST(LabelImportance, TheLessImportantGiveWayAndComeBackWhenZoomedIn) {
    Model model;
    Truss& truss = model.truss;
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(truss.Add(Node{static_cast<double>(i % 3), static_cast<double>(i / 3)}));
    for (int i = 1; i < 6; ++i)
        ASSERT_TRUE(truss.Add(Member{0, truss.node(i).point(), truss.node(i + 1).point(), 0}));
    ASSERT_TRUE(truss.Add(Force{1, 1, 10, 270}));
    ASSERT_TRUE(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    ASSERT_TRUE(truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 2, 0}));
    Table<MemberResult> forces = MadeUpForces(truss);
    model.view.SetPlace(9000, 6000, 1);

    RecordingSurface surface;
    Canvas canvas(model, surface);
    canvas.SetArea(kWindow);
    canvas.ShowMemberForces(&forces);
    canvas.Redraw();
    auto shown = [&](const std::string& prefix) {
        return std::count_if(surface.labels().begin(), surface.labels().end(),
                             [&](const auto& label) { return label.first.starts_with(prefix); });
    };
    EXPECT_EQ(shown("lblSupportForce"), 3);
    EXPECT_LT(shown("lblNode") + shown("lblMember") + shown("lblForce"), 6 + 5 + 1);
    ExpectApartAndInside(surface, kWindow, "heaped");

    model.view.SetPlace(3000, 6000, 3000);
    canvas.RemoveAllLabels();
    canvas.Redraw();
    EXPECT_EQ(shown("lblSupportForce"), 3);
    EXPECT_EQ(shown("lblMember"), 5);
    EXPECT_EQ(shown("lblForce"), 1);
    EXPECT_EQ(shown("lblNode"), 6);
    ExpectApartAndInside(surface, kWindow, "zoomed in");
}

// Each member alone, from the middle of the window in one direction: its label is turned along
// it, never upside down, and stands beside its middle, clear of the line.
TEST(MemberLabels, StandUprightBesideTheMiddle) {
    for (double degrees : {0.0, 30.0, 89.0, 90.0, 135.0, 180.0, 210.0, 270.0, 300.0}) {
        Model model;
        model.view.SetPlace(9000, 6000, 1000);
        double turn = degrees * std::numbers::pi / 180;
        Point end{3 * std::cos(turn), 3 * std::sin(turn)};
        ASSERT_TRUE(model.truss.Add(Member{0, {0, 0}, end, 0}));
        Table<MemberResult> forces = MadeUpForces(model.truss);
        RecordingSurface surface;
        Canvas canvas(model, surface);
        canvas.SetArea(kWindow);
        canvas.ShowMemberForces(&forces);
        canvas.Redraw();

        const RecordingSurface::Label* label = surface.label("lblMember1");
        ASSERT_NE(label, nullptr) << degrees;
        EXPECT_GT(label->angle, -90.001) << degrees;
        EXPECT_LE(label->angle, 90.001) << degrees;
        double along = std::remainder(label->angle - degrees, 180.0);
        EXPECT_NEAR(along, 0, 1e-6) << degrees;

        DrawingSurface::LabelSize size = surface.MeasureLabel(label->caption);
        LabelBox box{label->left, label->top, size.width, size.height, label->angle};
        CanvasPoint a = canvas.ToCanvas(0, 0);
        CanvasPoint b = canvas.ToCanvas(end.X, end.Y);
        CanvasPoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
        for (double t = 0; t <= 1; t += 0.01)
            EXPECT_FALSE(Holds(box, a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)))
                << degrees << ": the line runs through the label";
        double cx = box.left + box.width / 2;
        double cy = box.top + box.height / 2;
        EXPECT_LT(std::hypot(cx - middle.x, cy - middle.y), size.height)
            << degrees << ": the label is not beside the middle";
    }
}

TEST(MovingNodes, AreCircledInTheWarningColourWhileShown) {
    Model model;
    model.view.SetPlace(3000, 6000, 1000);
    ASSERT_TRUE(model.truss.Add(Node{0, 0}));
    ASSERT_TRUE(model.truss.Add(Node{2, 0}));
    ASSERT_TRUE(model.truss.Add(Node{4, 0}));
    RecordingSurface surface;
    Canvas canvas(model, surface);
    canvas.SetArea(kWindow);
    auto warned = [&] {
        std::vector<double> at;
        for (const RecordingSurface::Circle& circle : surface.circles())
            if (circle.color == kWarningColour)
                at.push_back(circle.cx);
        return at;
    };
    const std::vector<int> moving = {2, 3, 7}; // 7: no such node any more
    canvas.ShowMovingNodes(&moving);
    canvas.Redraw();
    EXPECT_EQ(warned(), (std::vector<double>{5000, 7000}));
    canvas.ShowMovingNodes(nullptr);
    canvas.Redraw();
    EXPECT_TRUE(warned().empty());
}

// The square panel of examples/mechanism.qvf moves its top sideways: the top chord and the
// posts are drawn again, dashed, where that motion takes them, and nothing else is.
TEST(MechanismMode, DrawsTheMovedOutlineDashed) {
    Model model;
    model.view.SetPlace(3000, 6000, 1000);
    for (Node n : {Node{0, 0}, Node{4, 0}, Node{4, 3}, Node{0, 3}})
        ASSERT_TRUE(model.truss.Add(n));
    for (auto [a, b] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 4}, std::pair{4, 1}})
        ASSERT_TRUE(model.truss.Add(
            Member{0, model.truss.node(a).point(), model.truss.node(b).point(), 0}));
    RecordingSurface surface;
    Canvas canvas(model, surface);
    canvas.SetArea(kWindow);
    auto dashes = [&] {
        std::vector<RecordingSurface::Line> found;
        for (const RecordingSurface::Line& line : surface.lines())
            if (line.color == kWarningColour)
                found.push_back(line);
        return found;
    };
    const std::vector<NodeVelocity> mode = {{3, 1, 0}, {4, 1, 0}};
    canvas.ShowMechanismMode(&mode);
    canvas.Redraw();
    const std::vector<RecordingSurface::Line> moved = dashes();
    ASSERT_FALSE(moved.empty());
    // Every dash lies on a moved member: a post leaning right, or the top chord shifted right.
    const CanvasPoint top = canvas.ToCanvas(0, 3);
    const CanvasPoint bottom = canvas.ToCanvas(0, 0);
    for (const RecordingSurface::Line& dash : moved) {
        const bool onTop = std::abs(dash.y1 - top.y) < 1e-6 && std::abs(dash.y2 - top.y) < 1e-6;
        const bool below = dash.y1 > top.y - 1e-6 && dash.y2 <= bottom.y + 1e-6;
        EXPECT_TRUE(onTop || below);
        if (onTop) {
            EXPECT_GE(std::min(dash.x1, dash.x2), top.x + 720 - 1e-6);
        }
    }
    canvas.ShowMechanismMode(nullptr);
    canvas.Redraw();
    EXPECT_TRUE(dashes().empty());
}

} // namespace
} // namespace quervale
