// SPDX-License-Identifier: GPL-3.0-or-later
// The view changes of zoom, pan and fit, in twips and model units.
#include "canvas/Viewport.h"

#include "model/Geometry.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace quervale {

namespace {

struct Bounds {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void Add(double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    bool empty() const { return minX > maxX; }
};

std::int32_t ClampScale(double scale) {
    if (!(scale >= 1))
        return 1;
    if (scale >= kLargestScale)
        return kLargestScale;
    return static_cast<std::int32_t>(scale);
}

// Arrows are one model unit long, so their heads belong to the model's extent.
Bounds ExtentOf(const Truss& truss) {
    Bounds bounds;
    for (const Node& node : truss.nodes())
        bounds.Add(node.X, node.Y);
    for (const Member& member : truss.members()) {
        bounds.Add(member.End1.X, member.End1.Y);
        bounds.Add(member.End2.X, member.End2.Y);
    }
    for (const Force& force : truss.forces()) {
        double theta = Radians(force.Angle);
        bounds.Add(force.X, force.Y);
        bounds.Add(force.X + std::cos(theta), force.Y + std::sin(theta));
    }
    for (const Support& support : truss.supports()) {
        bounds.Add(support.X, support.Y);
        bounds.Add(support.X, support.Y - 1);
        if (IsHinge(support))
            bounds.Add(support.X + 1, support.Y);
    }
    return bounds;
}

// The widest caption the drawing can have, measured from the longest text of each kind.
DrawingSurface::LabelSize WidestLabel(const Truss& truss, const DrawingSurface& surface) {
    std::string longest = std::to_string(truss.nodeCount());
    auto consider = [&](std::string text) {
        if (text.size() > longest.size())
            longest = std::move(text);
    };
    for (const Force& force : truss.forces())
        consider(GeneralNumberText(force.Magnitude));
    for (const Support& support : truss.supports()) {
        consider(RoundedNumberText(support.V, 3));
        consider(RoundedNumberText(support.H, 3));
    }
    for (const Member& member : truss.members())
        consider(RoundedNumberText(member.Thrust, 3));
    return surface.MeasureLabel(longest);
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

ViewPlace Fitted(const Model& model, const WindowMetrics& metrics, const DrawingSurface& surface,
                 bool legendShown) {
    Bounds extent = ExtentOf(model.truss);
    if (extent.empty())
        return {model.view.originX(), model.view.originY(), model.view.scale()};
    DrawingSurface::LabelSize label = WidestLabel(model.truss, surface);
    double height = metrics.drawingHeight();
    double left = kFitMargin;
    double right = metrics.outputBoxLeft - kFitMargin - label.width;
    double top = kFitMargin;
    // The legend never takes more than half of a low canvas.
    double legend = legendShown ? std::min(kLegendHeight, height / 2) : 0;
    double bottom = height - kFitMargin - label.height - legend;
    double width = extent.maxX - extent.minX;
    double depth = extent.maxY - extent.minY;
    double scale = std::min(width > 0 ? (right - left) / width : kLargestScale,
                            depth > 0 ? (bottom - top) / depth : kLargestScale);
    std::int32_t fitted = ClampScale(std::floor(scale));
    // Centred in the room there is.
    double originX = (left + right) / 2 - (extent.minX + extent.maxX) / 2 * fitted;
    double originY = (top + bottom) / 2 + (extent.minY + extent.maxY) / 2 * fitted;
    return {originX, originY, fitted};
}

std::optional<std::pair<double, double>> VerticalReach(const Truss& truss) {
    Bounds extent = ExtentOf(truss);
    if (extent.empty())
        return std::nullopt;
    return std::pair{extent.minY, extent.maxY};
}

} // namespace quervale
