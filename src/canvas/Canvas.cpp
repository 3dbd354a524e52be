// SPDX-License-Identifier: GPL-3.0-or-later
// Element drawing, labels, grid and full redraw, all in twips on a drawing surface.
#include "canvas/Canvas.h"

#include "canvas/DeformedShape.h"

#include "canvas/Captions.h"
#include "model/NumberText.h"
#include "model/SettingValues.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace quervale {

namespace {

constexpr double kOriginMarkRadius = 200;

// Dashes of members that carry nothing and of a mechanism's moved outline: a period of a
// tenth of an inch, two thirds of it drawn, and no more dashes to a line than a large window
// shows.
constexpr double kDashPeriod = 144;
constexpr double kDashShare = 2.0 / 3;
constexpr double kMostDashes = 400;
// How far a mechanism's fastest node is drawn moved: half an inch, whatever the zoom.
constexpr double kModeReach = 720;

// Models of up to this many elements are drawn whole at every redraw; larger ones only where the
// window shows them.
constexpr int kDrawnWhole = 2000;

// How far off the drawing, in twips, a shape hung on a model point can reach, and a label still
// looks for room: one that starts just outside can reach in.
constexpr double kOffWindowReach = 1500;

// No window is this wide or high; grid counts beyond it would only overflow.
constexpr double kFarTwips = 1e15;

Rgb ColourOf(ForceSense sense) {
    switch (sense) {
    case ForceSense::None:
        return kNoForceColour;
    case ForceSense::Tension:
        return kTensionColour;
    case ForceSense::Compression:
        return kCompressionColour;
    }
    return kNoForceColour;
}

// The length rounded to a whole number of twips, then divided by the step as whole numbers
// with the quotient truncated toward zero.
std::int64_t WholeSteps(double length, std::int32_t step) {
    double rounded = RoundHalfEven(length);
    if (!(std::abs(rounded) <= kFarTwips))
        rounded = rounded > 0 ? kFarTwips : -kFarTwips;
    return static_cast<std::int64_t>(rounded) / step;
}

// The indices from lo to hi, within 0 ... count, of the lines that can be visible, widened by
// one at each end so that rounding in the division never loses a boundary line; callers test
// each line exactly.
struct StepRange {
    std::int64_t first = 0;
    std::int64_t last = -1;
};

StepRange Steps(double lo, double hi, std::int64_t count) {
    lo = std::max(0.0, std::floor(lo) - 1);
    hi = std::min(static_cast<double>(count), std::ceil(hi) + 1);
    if (!(lo <= hi))
        return {};
    return {static_cast<std::int64_t>(lo), static_cast<std::int64_t>(hi)};
}

// Every line, or every 2nd, 5th, 10th, 20th... so that the lines drawn are at least `finest`
// twips apart. The axes, line 0, are always among them.
std::int64_t GridStride(std::int32_t step, double finest) {
    for (std::int64_t decade = 1; decade < std::int64_t{1} << 50; decade *= 10)
        for (std::int64_t factor : {1, 2, 5})
            if (static_cast<double>(factor * decade) * step >= finest)
                return factor * decade;
    return 1;
}

// The place moved into the room, when it crosses an edge by less than its own size.
std::optional<LabelBox> MovedInto(const LabelBox& place, const LabelBox& room) {
    LabelBox bounds = place.Bounds();
    double right = room.left + room.width;
    double bottom = room.top + room.height;
    double dx = bounds.left < room.left              ? room.left - bounds.left
                : bounds.left + bounds.width > right ? right - bounds.left - bounds.width
                                                     : 0;
    double dy = bounds.top < room.top                 ? room.top - bounds.top
                : bounds.top + bounds.height > bottom ? bottom - bounds.top - bounds.height
                                                      : 0;
    if ((dx == 0 && dy == 0) || std::abs(dx) > bounds.width || std::abs(dy) > bounds.height)
        return std::nullopt;
    LabelBox moved = place;
    moved.left += dx;
    moved.top += dy;
    return moved;
}

} // namespace

Canvas::Canvas(const Model& model, DrawingSurface& surface) : model_(model), surface_(surface) {}

CanvasPoint Canvas::ToCanvas(double x, double y) const {
    return mapping().ToCanvas(x, y);
}

Point Canvas::ToModel(double x, double y) const {
    return model_.view.ModelPointAt(x, y);
}

bool Canvas::OnDrawing(CanvasPoint point) const {
    return Drawable(point, point);
}

std::optional<LabelBox> Canvas::Room() const {
    if (area_.width <= 0 && area_.height <= 0)
        return std::nullopt;
    return LabelBox{0, 0, area_.openRight, area_.height};
}

// A label the drawing could not show is left out at once: looking for room for it would only
// cost time, and a large model mostly lies off the drawing.
void Canvas::PlaceLabel(const std::string& name, std::initializer_list<LabelBox> wanted,
                        const std::string& caption, Rgb colour) {
    const LabelBox& first = *wanted.begin();
    LabelBox bounds = first.Bounds();
    std::optional<LabelBox> room = Room();
    if (room && !Drawable({bounds.left, bounds.top},
                          {bounds.left + bounds.width, bounds.top + bounds.height}))
        return;
    places_.clear();
    for (const LabelBox& place : wanted) {
        places_.push_back(place);
        if (room)
            if (std::optional<LabelBox> moved = MovedInto(place, *room))
                places_.push_back(*moved);
    }
    LabelPlacer::AddRings(first, places_);
    if (std::optional<LabelBox> box = placer_.Place(name, places_, room))
        surface_.CreateLabel(name, box->left, box->top, caption, box->angle, colour);
}

void Canvas::DrawLine(const CanvasMapping& at, const ShapeLine& line, Rgb colour) {
    CanvasPoint a = at.ToCanvas(line.from);
    CanvasPoint b = at.ToCanvas(line.to);
    surface_.DrawLine(a.x, a.y, b.x, b.y, colour);
}

void Canvas::DrawArrow(const CanvasMapping& at, const ArrowShape& arrow) {
    DrawLine(at, arrow.shaft, kBlack);
    for (const ShapeLine& barb : arrow.barbs)
        DrawLine(at, barb, kBlack);
}

void Canvas::DrawNode(int number) {
    KnowNode(mapping(), model_.truss.node(number).point());
    DrawNodeCircle(number);
    LabelNode(number);
}

void Canvas::KnowNode(const CanvasMapping& at, const Point& node) {
    ShapeCircle circle = NodeCircle(node);
    CanvasPoint centre = at.ToCanvas(circle.centre);
    if (OnDrawing(centre))
        placer_.AddNode(centre.x, centre.y, circle.radius);
}

void Canvas::DrawNodeCircle(int number) {
    ShapeCircle circle = NodeCircle(model_.truss.node(number).point());
    CanvasPoint centre = mapping().ToCanvas(circle.centre);
    surface_.DrawCircle(centre.x, centre.y, circle.radius, kBlack);
}

void Canvas::LabelNode(int number) {
    Point at = model_.truss.node(number).point();
    std::string caption = NodeCaption(number);
    PlaceLabel("lblNode" + std::to_string(number),
               {mapping().ToCanvas(NodeLabel(at, surface_.MeasureLabel(caption)))}, caption);
}

void Canvas::DrawMember(int number) {
    const Table<MemberResult>* shown = ShownForces(forces_, model_.truss);
    DrawMemberLine(number, shown);
    LabelMember(number, shown);
}

void Canvas::DrawMemberLine(int number, const Table<MemberResult>* shown) {
    bool solved = shown != nullptr && (*shown)[number].solved;
    const ShapeLine line = MemberLine(model_.truss.member(number));
    if (solved && !stale_ && SenseOf((*shown)[number].force) == ForceSense::None) {
        // Dashed, so that a member that carries nothing reads as one at a glance, in grey or
        // not.
        const CanvasMapping map = mapping();
        DrawDashes(map.ToCanvas(line.from), map.ToCanvas(line.to), kNoForceColour);
        return;
    }
    Rgb colour = !solved  ? kBlack
                 : stale_ ? kStaleLineColour
                          : ColourOf(SenseOf((*shown)[number].force));
    DrawLine(mapping(), line, colour);
}

void Canvas::DrawDashes(CanvasPoint a, CanvasPoint b, Rgb colour) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (!std::isfinite(length) || length == 0)
        return;
    // A dash and its gap; a line longer than the drawing's diagonal many times over gets
    // longer dashes rather than more of them.
    double period = kDashPeriod;
    if (length / period > kMostDashes)
        period = length / kMostDashes;
    const double ux = (b.x - a.x) / length;
    const double uy = (b.y - a.y) / length;
    for (double from = 0; from < length; from += period) {
        const double to = std::min(from + period * kDashShare, length);
        const CanvasPoint p{a.x + ux * from, a.y + uy * from};
        const CanvasPoint q{a.x + ux * to, a.y + uy * to};
        if (Drawable(p, q))
            surface_.DrawLine(p.x, p.y, q.x, q.y, colour);
    }
}

void Canvas::LabelMember(int number, const Table<MemberResult>* shown) {
    std::optional<std::string> caption =
        shown != nullptr ? MemberForceCaption((*shown)[number]) : std::nullopt;
    if (!caption)
        return;
    const Member& member = model_.truss.member(number);
    CanvasMapping map = mapping();
    DrawingSurface::LabelSize size = surface_.MeasureLabel(*caption);
    PlaceLabel("lblMember" + std::to_string(number),
               {map.ToCanvas(MemberLabel(member, size, LabelSide::Above)),
                map.ToCanvas(MemberLabel(member, size, LabelSide::Below))},
               *caption, ResultText());
}

void Canvas::DrawForce(int number) {
    DrawForceArrow(number);
    LabelForce(number);
}

void Canvas::DrawForceArrow(int number) {
    const Force& force = model_.truss.force(number);
    CanvasMapping map = mapping();
    MarkOrphan(map, force.point());
    DrawArrow(map, ForceArrow(force));
}

void Canvas::LabelForce(int number) {
    const Force& force = model_.truss.force(number);
    std::string caption = ForceCaption(force);
    PlaceLabel("lblForce" + std::to_string(number),
               {mapping().ToCanvas(ForceLabel(force, surface_.MeasureLabel(caption)))}, caption);
}

void Canvas::DrawSupport(int number) {
    int label = 1;
    for (int i = 1; i < number; ++i)
        label += static_cast<int>(ReactionsOf(model_.truss.support(i)).size());
    DrawSupportShapes(number);
    LabelReactions(number, label);
}

void Canvas::DrawSupportShapes(int number) {
    const Support& support = model_.truss.support(number);
    CanvasMapping map = mapping();
    MarkOrphan(map, support.point());
    SupportSymbol symbol = SupportSymbolOf(support);
    for (const ShapeLine& line : symbol.lines)
        DrawLine(map, line, kBlack);
    for (const ShapeCircle& circle : symbol.circles) {
        CanvasPoint centre = map.ToCanvas(circle.centre);
        surface_.DrawCircle(centre.x, centre.y, circle.radius, kBlack);
    }
    LabelBox box = map.ToCanvas(SupportSymbolBox(support));
    if (Drawable({box.left, box.top}, {box.left + box.width, box.top + box.height}))
        placer_.AddObstacle(box);
    for (Reaction reaction : ReactionsOf(support))
        DrawArrow(map, ReactionArrow(support, reaction));
}

void Canvas::LabelReactions(int number, int label) {
    const Support& support = model_.truss.support(number);
    CanvasMapping map = mapping();
    Rgb colour = support.Solved ? ResultText() : kBlack;
    for (Reaction reaction : ReactionsOf(support)) {
        std::string caption = ReactionCaption(support, number, reaction);
        PlaceLabel("lblSupportForce" + std::to_string(label++),
                   {map.ToCanvas(ReactionLabel(support, reaction, surface_.MeasureLabel(caption)))},
                   caption, colour);
    }
}

void Canvas::MarkOrphan(const CanvasMapping& at, const Point& point) {
    int node = redrawPoints_ ? redrawPoints_->Find(point) : model_.truss.FindNode(point);
    if (node != 0)
        return;
    ShapeCircle ring = OrphanRing(point);
    CanvasPoint centre = at.ToCanvas(ring.centre);
    surface_.DrawCircle(centre.x, centre.y, ring.radius, kOrphanColour);
}

void Canvas::DrawMovingNodes() {
    if (movingNodes_ == nullptr)
        return;
    CanvasMapping map = mapping();
    for (int number : *movingNodes_) {
        if (number < 1 || number > model_.truss.nodeCount())
            continue;
        ShapeCircle circle = MovingNodeCircle(model_.truss.node(number).point());
        CanvasPoint centre = map.ToCanvas(circle.centre);
        if (OnDrawing(centre))
            surface_.DrawCircle(centre.x, centre.y, circle.radius, kWarningColour);
    }
}

void Canvas::DrawMechanismMode() {
    if (mode_ == nullptr || mode_->empty())
        return;
    const Truss& truss = model_.truss;
    const CanvasMapping map = mapping();
    // A scan of every node for each member end would make a large mechanism's redraw take
    // seconds.
    const PointTable points(truss);
    // Where each moving node would go: its velocity at a fixed size on the screen, y down.
    auto moved = [&](const Point& point) {
        CanvasPoint at = map.ToCanvas(point);
        const int found = points.Find(point);
        const int node = found == 0 ? 0 : points.NodesAt(found).front();
        for (const NodeVelocity& v : *mode_)
            if (v.node == node)
                return std::pair{CanvasPoint{at.x + v.x * kModeReach, at.y - v.y * kModeReach},
                                 true};
        return std::pair{at, false};
    };
    for (const Member& member : truss.members()) {
        const auto [from, fromMoves] = moved(member.End1);
        const auto [to, toMoves] = moved(member.End2);
        if (fromMoves || toMoves)
            DrawDashes(from, to, kWarningColour);
    }
}

void Canvas::RemoveAllLabels() {
    surface_.RemoveAllLabels();
    placer_.ForgetLabels();
}

void Canvas::Clear() {
    surface_.Clear();
    placer_.ForgetNodes();
}

// At the foot of the drawing's left edge, where a fitted model leaves room.
void Canvas::DrawLegend() {
    struct Entry {
        Rgb colour;
        std::string caption;
    };
    // The force labels carry bare numbers: the legend says what they are in.
    const std::string& unit = model_.settings.forceUnit;
    const std::array<Entry, kLegendRows> entries = {
        {{kTensionColour, WithUnit("tension", unit)},
         {kCompressionColour, WithUnit("compression", unit)},
         {kNoForceColour, "no force"},
         {kBlack, "not solved"}}};
    for (int row = 0; row < kLegendRows; ++row) {
        const Entry& entry = entries[static_cast<std::size_t>(row)];
        DrawLegendRow(row, entry.colour, entry.caption);
    }
}

void Canvas::DrawDeformedShape(bool belowForceLegend) {
    const Truss& truss = model_.truss;
    if (deformed_ == nullptr)
        return;
    assert(deformed_->members.count() == truss.memberCount());
    const double magnification = DeformedMagnification(truss, *deformed_);
    if (magnification == 0)
        return;
    const CanvasMapping map = mapping();
    auto moved = [&](int node) {
        const Node& at = truss.node(node);
        const NodeResult& by = deformed_->nodes[node];
        return map.ToCanvas(at.X + magnification * by.dx, at.Y + magnification * by.dy);
    };
    for (const MemberResult& member : deformed_->members) {
        if (member.node1 == 0 || member.node2 == 0 || !deformed_->nodes[member.node1].found ||
            !deformed_->nodes[member.node2].found)
            continue;
        for (const CanvasSegment& dash :
             Dashes(moved(member.node1), moved(member.node2), area_.width, area_.height))
            surface_.DrawLine(dash.from.x, dash.from.y, dash.to.x, dash.to.y, kDeformedColour);
    }

    // Above the force legend's rows, or in the last of them when that legend is not drawn.
    const LegendRow place = LegendRowOf(belowForceLegend ? -1 : kLegendRows - 1, area_.height);
    for (const CanvasSegment& dash :
         Dashes(place.lineFrom, place.lineTo, area_.width, area_.height))
        surface_.DrawLine(dash.from.x, dash.from.y, dash.to.x, dash.to.y, kDeformedColour);
    const std::string caption = "deformed " + MagnificationCaption(magnification);
    surface_.CreateLabel("lblLegendDeformed", place.captionAt.x, place.captionAt.y, caption, 0,
                         kBlack);
    const DrawingSurface::LabelSize size = surface_.MeasureLabel(caption);
    placer_.AddObstacle({0, place.captionAt.y, place.captionAt.x + size.width, size.height});
}

// In the legend's two lowest rows, where the full legend would stand.
void Canvas::DrawStaleLegend() {
    DrawLegendRow(kLegendRows - 2, kStaleLineColour, kStaleLegend);
    DrawLegendRow(kLegendRows - 1, kBlack, "not solved");
}

void Canvas::DrawLegendRow(int row, Rgb colour, const std::string& caption) {
    LegendRow place = LegendRowOf(row, area_.height);
    surface_.DrawLine(place.lineFrom.x, place.lineFrom.y, place.lineTo.x, place.lineTo.y, colour);
    surface_.CreateLabel("lblLegend" + std::to_string(row + 1), place.captionAt.x,
                         place.captionAt.y, caption, 0, colour == kBlack ? kBlack : ResultText());
    DrawingSurface::LabelSize size = surface_.MeasureLabel(caption);
    placer_.AddObstacle({0, place.captionAt.y, place.captionAt.x + size.width, size.height});
}

// The columns reach the last whole step before the drawing's right edge and the rows reach up by
// the drawing's height. Only lines that can lie on the drawing are drawn: a line above the top
// edge, below the foot or left of the left edge is skipped. That keeps a scale of a few twips
// from drawing more lines than the drawing has room for, whatever the counts.
void Canvas::DrawGrid(double x0, double y0) {
    std::int32_t s = model_.view.scale();
    assert(s >= 1); // the view never derives a smaller scale
    double h = area_.height;
    surface_.DrawLine(x0, y0, x0, y0 - h, kRed);
    surface_.DrawCircle(x0, y0, kOriginMarkRadius, kRed);

    std::int64_t n = WholeSteps(area_.width - x0, s);
    std::int64_t every = GridStride(s, area_.finestGridStep);
    bool columnsReachDrawing = y0 >= 0 && y0 - h <= h;
    if (columnsReachDrawing) {
        StepRange columns = Steps(-x0 / s, static_cast<double>(n), n);
        for (std::int64_t i = columns.first; i <= columns.last; ++i) {
            double x = x0 + static_cast<double>(i) * s;
            if (x >= 0 && i % every == 0)
                surface_.DrawLine(x, y0, x, y0 - h, kRed);
        }
    }

    std::int64_t m = WholeSteps(h, s);
    double rowEnd = x0 + static_cast<double>(n) * s;
    if (std::max(x0, rowEnd) < 0)
        return;
    StepRange rows = Steps((y0 - h) / s, y0 / s, m);
    for (std::int64_t i = rows.first; i <= rows.last; ++i) {
        double y = y0 - static_cast<double>(i) * s;
        if (y >= 0 && y <= h && i % every == 0)
            surface_.DrawLine(x0, y, rowEnd, y, kRed);
    }
}

bool Canvas::Drawable(CanvasPoint a, CanvasPoint b) const {
    if (area_.width <= 0 && area_.height <= 0)
        return true; // no drawing to look through: everything is drawn
    return std::max(a.x, b.x) > -kOffWindowReach &&
           std::min(a.x, b.x) < area_.width + kOffWindowReach &&
           std::max(a.y, b.y) > -kOffWindowReach &&
           std::min(a.y, b.y) < area_.height + kOffWindowReach;
}

void Canvas::Redraw() {
    const Truss& truss = model_.truss;
    Clear();
    if (grid_)
        DrawGrid(model_.view.originX(), model_.view.originY());
    // Of a large model, what lies wholly off the drawing is left out, with its labels: a zoom or
    // a pan then costs what the window shows, and each one redraws anyway. A small model is
    // drawn whole, every label there to be found, wherever it lies. Every shape lies within
    // kOffWindowReach of the model points it hangs on, so those points alone decide.
    bool cull =
        truss.nodeCount() + truss.memberCount() + truss.forceCount() + truss.supportCount() >
        kDrawnWhole;
    CanvasMapping map = mapping();
    auto near = [&](const ShapeLine& line) {
        return !cull || Drawable(map.ToCanvas(line.from.at), map.ToCanvas(line.to.at));
    };
    // Whichever way they point, a point's arrows reach no further than their length.
    auto arrowsNear = [&](const Point& tail) {
        return !cull || Drawable(map.ToCanvas(tail.X - kArrowLength, tail.Y + kArrowLength),
                                 map.ToCanvas(tail.X + kArrowLength, tail.Y - kArrowLength));
    };

    // Every node's circle, support's symbol and the legend are known before the first label
    // looks for room, and the labels look in order of importance: where room runs short, node
    // numbers give way first.
    for (const Node& node : truss.nodes())
        KnowNode(map, node.point());
    auto nodeNear = [&](int i) { return !cull || OnDrawing(map.ToCanvas(truss.node(i).point())); };
    for (int i = 1; i <= truss.nodeCount(); ++i)
        if (nodeNear(i))
            DrawNodeCircle(i);
    const Table<MemberResult>* shown = ShownForces(forces_, truss);
    for (int k = 1; k <= truss.memberCount(); ++k)
        if (near(MemberLine(truss.member(k))))
            DrawMemberLine(k, shown);
    if (truss.forceCount() + truss.supportCount() > 0)
        redrawPoints_.emplace(truss);
    for (int i = 1; i <= truss.forceCount(); ++i)
        if (arrowsNear(truss.force(i).point()))
            DrawForceArrow(i);
    for (int i = 1; i <= truss.supportCount(); ++i)
        if (arrowsNear(truss.support(i).point()))
            DrawSupportShapes(i);
    redrawPoints_.reset();
    DrawMovingNodes();
    // A mode found for an earlier state of the truss says nothing of how it moves now.
    if (!stale_)
        DrawMechanismMode();
    if (stale_)
        DrawStaleLegend();
    else if (shown != nullptr)
        DrawLegend();
    DrawDeformedShape(shown != nullptr);

    int label = 1;
    for (int i = 1; i <= truss.supportCount(); ++i) {
        if (arrowsNear(truss.support(i).point()))
            LabelReactions(i, label);
        label += static_cast<int>(ReactionsOf(truss.support(i)).size());
    }
    if (shown != nullptr)
        for (int k = 1; k <= truss.memberCount(); ++k)
            if (near(MemberLine(truss.member(k))))
                LabelMember(k, shown);
    for (int i = 1; i <= truss.forceCount(); ++i)
        if (arrowsNear(truss.force(i).point()))
            LabelForce(i);
    for (int i = 1; i <= truss.nodeCount(); ++i)
        if (nodeNear(i))
            LabelNode(i);
}

} // namespace quervale
