// SPDX-License-Identifier: GPL-3.0-or-later
// Element drawing, labels, grid and full redraw, all in twips on a drawing surface.
#include "canvas/Canvas.h"

#include "model/Geometry.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <utility>

namespace quervale {

namespace {

constexpr double kOriginMarkRadius = 200;
constexpr double kBarbLength = 200;
constexpr double kBarbAngle = 160;
constexpr double kArrowLabelBack = 500;
constexpr double kHorizontalReactionLabelDrop = 90;

// Models of up to this many elements are drawn whole at every redraw; larger ones only where the
// window shows them.
constexpr int kDrawnWhole = 2000;

// How far off the window, in twips, a label still looks for room: one that starts just outside
// can reach in.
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

std::string TrimBlanks(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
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

std::string ReactionText(bool solved, double value, char letter, int support) {
    if (solved)
        return GeneralNumberText(RoundToDecimals(value, 3));
    return letter + std::to_string(support);
}

} // namespace

Canvas::Canvas(const Model& model, DrawingSurface& surface) : model_(model), surface_(surface) {}

CanvasPoint Canvas::ToCanvas(double x, double y) const {
    const View& view = model_.view;
    double scale = view.scale();
    return {x * scale + view.originX(), view.originY() - y * scale};
}

Point Canvas::ToModel(double x, double y) const {
    return model_.view.ModelPointAt(x, y);
}

bool Canvas::OnWindow(double x, double y) const {
    return Drawable({x, y}, {x, y});
}

// Labels no window shows keep their own places: looking for room for them would only cost time,
// and a large model mostly lies off the window. Where dozens of labels are heaped on one spot (a
// large model at a tiny scale), one more could not be read: it is left out.
void Canvas::PlaceLabel(const std::string& name, double left, double top,
                        const std::string& caption) {
    if (!OnWindow(left, top)) {
        surface_.CreateLabel(name, left, top, caption);
        return;
    }
    DrawingSurface::LabelSize size = surface_.MeasureLabel(caption);
    std::optional<LabelBox> box =
        placer_.Place(name, {left, top, size.width, size.height}, metrics_.outputBoxLeft);
    if (box)
        surface_.CreateLabel(name, box->left, box->top, caption);
}

void Canvas::DrawNode(double x, double y, const std::string& text) {
    CanvasPoint centre = ToCanvas(x, y);
    if (OnWindow(centre.x, centre.y))
        placer_.AddNode(centre.x, centre.y, kNodeRadius);
    DrawKnownNode(centre, text);
}

void Canvas::DrawKnownNode(CanvasPoint centre, const std::string& text) {
    surface_.DrawCircle(centre.x, centre.y, kNodeRadius, kBlack);
    PlaceLabel("lblNode" + text, centre.x, centre.y + kNodeRadius, TrimBlanks(text));
}

void Canvas::DrawMemberForce(int number, const Member& member, const MemberResult& result) {
    CanvasPoint a = ToCanvas(member.End1.X, member.End1.Y);
    CanvasPoint b = ToCanvas(member.End2.X, member.End2.Y);
    if (!result.solved) {
        surface_.DrawLine(a.x, a.y, b.x, b.y, kBlack);
        return;
    }
    surface_.DrawLine(a.x, a.y, b.x, b.y, ColourOf(SenseOf(result.force)));
    std::string value = RoundedNumberText(result.force, 3);
    DrawingSurface::LabelSize size = surface_.MeasureLabel(value);
    PlaceLabel("lblMember" + std::to_string(number), (a.x + b.x - size.width) / 2,
               (a.y + b.y - size.height) / 2, value);
}

void Canvas::DrawMemberLine(const Point& end1, const Point& end2) {
    CanvasPoint a = ToCanvas(end1.X, end1.Y);
    CanvasPoint b = ToCanvas(end2.X, end2.Y);
    surface_.DrawLine(a.x, a.y, b.x, b.y, kBlack);
}

void Canvas::DrawForceArrow(double x, double y, const std::string& text, double angle,
                            std::int16_t index) {
    DrawArrow(ArrowKind::Force, x, y, text, angle, index);
}

void Canvas::DrawReactionArrow(double x, double y, const std::string& text, double angle,
                               std::int16_t index) {
    DrawArrow(ArrowKind::Reaction, x, y, text, angle, index);
}

// The shaft is one model unit long; the barbs and the label offset are fixed in twips, so at
// a small scale the label sits behind the tail.
void Canvas::DrawArrow(ArrowKind kind, double x, double y, const std::string& text, double angle,
                       std::int16_t index) {
    CanvasPoint tail = ToCanvas(x, y);
    double theta = Radians(angle);
    double scale = model_.view.scale();
    double hx = tail.x + scale * std::cos(theta);
    double hy = tail.y - scale * std::sin(theta);
    surface_.DrawLine(tail.x, tail.y, hx, hy, kBlack);
    for (double barb : {angle + kBarbAngle, angle - kBarbAngle}) {
        double phi = Radians(barb);
        surface_.DrawLine(hx, hy, hx + kBarbLength * std::cos(phi),
                          hy - kBarbLength * std::sin(phi), kBlack);
    }

    double left = hx - kArrowLabelBack * std::cos(theta);
    double top = hy + kArrowLabelBack * std::sin(theta);
    std::string name;
    switch (kind) {
    case ArrowKind::Force:
        name = "lblForce";
        break;
    case ArrowKind::Reaction:
        name = "lblSupportForce";
        if (angle == 0)
            top = hy + kHorizontalReactionLabelDrop;
        break;
    }
    PlaceLabel(name + std::to_string(index), left, top, TrimBlanks(text));
}

void Canvas::RemoveAllLabels() {
    surface_.RemoveAllLabels();
    placer_.ForgetLabels();
}

void Canvas::Clear() {
    surface_.Clear();
    placer_.ForgetNodes();
}

// At the foot of the canvas's left edge, where a model fitted to the window leaves room.
void Canvas::DrawLegend() {
    struct Entry {
        Rgb colour;
        const char* caption;
    };
    const Entry entries[] = {{kTensionColour, "tension"},
                             {kCompressionColour, "compression"},
                             {kNoForceColour, "no force"},
                             {kBlack, "not solved"}};
    constexpr double kLeft = 150;
    constexpr double kLine = 300;
    constexpr double kRow = 240;
    double y = metrics_.drawingHeight() - kLegendHeight;
    int number = 0;
    for (const Entry& entry : entries) {
        surface_.DrawLine(kLeft, y + kRow / 2, kLeft + kLine, y + kRow / 2, entry.colour);
        surface_.CreateLabel("lblLegend" + std::to_string(++number), kLeft + kLine + 60, y,
                             entry.caption);
        y += kRow;
    }
}

// The columns reach the last whole step before the output box and the rows reach up by the
// window's height. Only lines that can lie on the window are drawn: the client area is no
// taller than the outer height, so a line above the top edge, below the outer height or left
// of the left edge is skipped. That keeps a scale of a few twips from drawing more lines than
// the window has room for, whatever the counts.
void Canvas::DrawGrid(double x0, double y0) {
    std::int32_t s = model_.view.scale();
    assert(s >= 1); // the view never derives a smaller scale
    double h = metrics_.outerHeight;
    surface_.DrawLine(x0, y0, x0, y0 - h, kRed);
    surface_.DrawCircle(x0, y0, kOriginMarkRadius, kRed);

    std::int64_t n = WholeSteps(metrics_.outputBoxLeft - x0, s);
    std::int64_t every = GridStride(s, metrics_.finestGridStep);
    bool columnsReachWindow = y0 >= 0 && y0 - h <= h;
    if (columnsReachWindow) {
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
    double height = metrics_.drawingHeight();
    if (metrics_.outputBoxLeft <= 0 && height <= 0)
        return true; // no window to look through: everything is drawn
    double right = metrics_.outputBoxLeft + kOutputBoxWidth + kOutputBoxRightMargin;
    return std::max(a.x, b.x) > -kOffWindowReach && std::min(a.x, b.x) < right + kOffWindowReach &&
           std::max(a.y, b.y) > -kOffWindowReach && std::min(a.y, b.y) < height + kOffWindowReach;
}

void Canvas::Redraw() {
    const Truss& truss = model_.truss;
    Clear();
    DrawGrid(model_.view.originX(), model_.view.originY());
    // Of a large model, what lies wholly off the window is left out, with its labels: a zoom or
    // a pan then costs what the window shows, and each one redraws anyway. A small model is
    // drawn whole, every label there to be found, wherever it lies.
    bool cull =
        truss.nodeCount() + truss.memberCount() + truss.forceCount() + truss.supportCount() >
        kDrawnWhole;
    auto nearWindow = [&](double x, double y) {
        CanvasPoint at = ToCanvas(x, y);
        return !cull || Drawable(at, at);
    };
    auto arrowNearWindow = [&](double x, double y, double dx, double dy) {
        return !cull || Drawable(ToCanvas(x, y), ToCanvas(x + dx, y + dy));
    };

    // Every node's circle is known before the first label looks for room.
    for (const Node& node : truss.nodes()) {
        CanvasPoint centre = ToCanvas(node.X, node.Y);
        if (OnWindow(centre.x, centre.y))
            placer_.AddNode(centre.x, centre.y, kNodeRadius);
    }
    for (int i = 1; i <= truss.nodeCount(); ++i) {
        const Node& node = truss.node(i);
        if (nearWindow(node.X, node.Y))
            DrawKnownNode(ToCanvas(node.X, node.Y), std::to_string(i));
    }
    bool showForces = forces_ != nullptr && forces_->count() == truss.memberCount();
    for (int k = 1; k <= truss.memberCount(); ++k) {
        const Member& member = truss.member(k);
        if (cull && !Drawable(ToCanvas(member.End1.X, member.End1.Y),
                              ToCanvas(member.End2.X, member.End2.Y)))
            continue;
        if (showForces)
            DrawMemberForce(k, member, (*forces_)[k]);
        else
            DrawMemberLine(member.End1, member.End2);
    }
    for (int i = 1; i <= truss.forceCount(); ++i) {
        const Force& force = truss.force(i);
        double theta = Radians(force.Angle);
        if (arrowNearWindow(force.X, force.Y, std::cos(theta), std::sin(theta)))
            DrawForceArrow(force.X, force.Y, GeneralNumberText(force.Magnitude), force.Angle,
                           static_cast<std::int16_t>(i));
    }
    int k = 0;
    for (int i = 1; i <= truss.supportCount(); ++i) {
        const Support& support = truss.support(i);
        ++k;
        if (arrowNearWindow(support.X, support.Y, 0, -1))
            DrawReactionArrow(support.X, support.Y, ReactionText(support.Solved, support.V, 'V', i),
                              270, static_cast<std::int16_t>(k));
        if (IsHinge(support)) {
            ++k;
            if (arrowNearWindow(support.X, support.Y, 1, 0))
                DrawReactionArrow(support.X, support.Y,
                                  ReactionText(support.Solved, support.H, 'H', i), 0,
                                  static_cast<std::int16_t>(k));
        }
    }
    if (showForces)
        DrawLegend();
}

} // namespace quervale
