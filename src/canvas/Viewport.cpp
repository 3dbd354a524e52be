// SPDX-License-Identifier: GPL-3.0-or-later
// The view changes of zoom, pan and fit, in twips and model units.
#include "canvas/Viewport.h"

#include "canvas/Captions.h"
#include "canvas/ElementGeometry.h"
#include "model/PointTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quervale {

namespace {

std::int32_t ClampScale(double scale) {
    if (!(scale >= 1))
        return 1;
    if (scale >= kLargestScale)
        return kLargestScale;
    return static_cast<std::int32_t>(scale);
}

struct Box {
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// Every shape of a drawing, as the model points the shapes hang on, each with the box of twips
// its shapes take around it. At any scale, the box the drawing takes follows without drawing it
// again: a fit tries many scales.
class DrawingExtent {
public:
    void Add(const ShapePoint& point) {
        Add(point.at, point.right, point.right, point.down, point.down);
    }
    void Add(const ShapeLine& line) {
        Add(line.from);
        Add(line.to);
    }
    void Add(const ShapeCircle& circle) {
        const ShapePoint& c = circle.centre;
        Add(c.at, c.right - circle.radius, c.right + circle.radius, c.down - circle.radius,
            c.down + circle.radius);
    }
    void Add(const ShapeBox& box) {
        const ShapePoint& corner = box.topLeft;
        LabelBox bounds =
            LabelBox{corner.right, corner.down, box.width, box.height, box.angle}.Bounds();
        Add(corner.at, bounds.left, bounds.left + bounds.width, bounds.top,
            bounds.top + bounds.height);
    }
    void Add(const ArrowShape& arrow) {
        Add(arrow.shaft);
        for (const ShapeLine& barb : arrow.barbs)
            Add(barb);
    }

    void Reserve(std::size_t points) { hung_.reserve(points); }
    bool empty() const { return hung_.empty(); }

    // The box the drawing takes at this scale with the origin at (0, 0), in twips, y down.
    Box At(double scale) const {
        Box box;
        for (const Hung& h : hung_) {
            double x = h.x * scale;
            double y = -h.y * scale;
            box.left = std::min(box.left, x + h.left);
            box.right = std::max(box.right, x + h.right);
            box.top = std::min(box.top, y + h.top);
            box.bottom = std::max(box.bottom, y + h.bottom);
        }
        return box;
    }

private:
    struct Hung {
        double x, y; // model units
        double left, right, top, bottom;
    };

    // A shape's points mostly share the point they hang on: one entry serves them all.
    void Add(const Point& at, double left, double right, double top, double bottom) {
        if (!std::isfinite(at.X) || !std::isfinite(at.Y))
            return;
        if (!hung_.empty() && hung_.back().x == at.X && hung_.back().y == at.Y) {
            Hung& last = hung_.back();
            last.left = std::min(last.left, left);
            last.right = std::max(last.right, right);
            last.top = std::min(last.top, top);
            last.bottom = std::max(last.bottom, bottom);
            return;
        }
        hung_.push_back({at.X, at.Y, left, right, top, bottom});
    }

    std::vector<Hung> hung_;
};

// What the canvas draws for the model, element by element, with the captions it measures.
DrawingExtent ExtentOf(const Truss& truss, const Table<MemberResult>* shown,
                       const DrawingSurface& surface) {
    DrawingExtent extent;
    // Whether a node stands at each load and support, without a scan of every node for each.
    const PointTable points(truss);
    // A member hangs on its ends and its middle, an arrow on its tail and its head.
    extent.Reserve(static_cast<std::size_t>(truss.nodeCount()) +
                   3 * static_cast<std::size_t>(truss.memberCount()) +
                   2 * static_cast<std::size_t>(truss.forceCount() + truss.reactionLabelCount()));
    for (int i = 1; i <= truss.nodeCount(); ++i) {
        Point at = truss.node(i).point();
        extent.Add(NodeCircle(at));
        extent.Add(NodeLabel(at, surface.MeasureLabel(NodeCaption(i))));
    }
    for (int k = 1; k <= truss.memberCount(); ++k) {
        const Member& member = truss.member(k);
        extent.Add(MemberLine(member));
        if (shown == nullptr)
            continue;
        if (std::optional<std::string> caption = MemberForceCaption((*shown)[k]))
            extent.Add(MemberLabel(member, surface.MeasureLabel(*caption)));
    }
    for (int i = 1; i <= truss.forceCount(); ++i) {
        const Force& force = truss.force(i);
        if (points.Find(force.point()) == 0)
            extent.Add(OrphanRing(force.point()));
        extent.Add(ForceArrow(force));
        extent.Add(ForceLabel(force, surface.MeasureLabel(ForceCaption(force))));
    }
    for (int i = 1; i <= truss.supportCount(); ++i) {
        const Support& support = truss.support(i);
        if (points.Find(support.point()) == 0)
            extent.Add(OrphanRing(support.point()));
        extent.Add(SupportSymbolBox(support));
        for (Reaction reaction : ReactionsOf(support)) {
            extent.Add(ReactionArrow(support, reaction));
            std::string caption = ReactionCaption(support, i, reaction);
            extent.Add(ReactionLabel(support, reaction, surface.MeasureLabel(caption)));
        }
    }
    return extent;
}

} // namespace

ViewPlace ZoomedAbout(const View& view, double factor, double x, double y) {
    double scale = view.scale();
    double wanted = std::round(scale * factor);
    if (wanted == scale)
        wanted += factor > 1 ? 1 : -1;
    std::int32_t zoomed = ClampScale(wanted);
    Point under = view.ModelPointAt(x, y);
    return {x - under.X * zoomed, y + under.Y * zoomed, zoomed};
}

ViewPlace Panned(const View& view, double dx, double dy) {
    return {view.originX() + dx, view.originY() + dy, view.scale()};
}

ViewPlace Fitted(const Model& model, const Table<MemberResult>* forces, const DrawingArea& area,
                 const DrawingSurface& surface) {
    const Table<MemberResult>* shown = ShownForces(forces, model.truss);
    DrawingExtent extent = ExtentOf(model.truss, shown, surface);
    if (extent.empty())
        return {model.view.originX(), model.view.originY(), model.view.scale()};
    // The legend never takes more than half of a low area.
    double legend = shown != nullptr ? std::min(kLegendHeight, area.height / 2) : 0;
    double left = kFitMargin;
    double top = kFitMargin;
    double width = area.openRight - kFitMargin - left;
    double depth = area.height - kFitMargin - legend - top;
    auto fits = [&](std::int32_t scale) {
        Box box = extent.At(scale);
        return box.width() <= width && box.height() <= depth;
    };
    // The drawing grows with the scale once its points spread wider than their fixed-size
    // shapes: the scales that fit run from the smallest up to the one looked for.
    std::int32_t scale = 1;
    if (fits(kLargestScale)) {
        scale = kLargestScale;
    } else if (fits(1)) {
        std::int32_t tooLarge = kLargestScale;
        while (tooLarge - scale > 1) {
            std::int32_t middle = scale + (tooLarge - scale) / 2;
            if (fits(middle))
                scale = middle;
            else
                tooLarge = middle;
        }
    }
    // Centred in the room there is.
    Box box = extent.At(scale);
    return {left + (width - box.width()) / 2 - box.left, top + (depth - box.height()) / 2 - box.top,
            scale};
}

std::optional<double> FittedHeight(const Model& model, const Table<MemberResult>* forces,
                                   const DrawingSurface& surface, std::int32_t scale) {
    const Table<MemberResult>* shown = ShownForces(forces, model.truss);
    DrawingExtent extent = ExtentOf(model.truss, shown, surface);
    if (extent.empty())
        return std::nullopt;
    return extent.At(scale).height() + 2 * kFitMargin + (shown != nullptr ? kLegendHeight : 0);
}

} // namespace quervale
