// SPDX-License-Identifier: GPL-3.0-or-later
// Zooming, panning and fitting the drawing: where the origin and the scale go.
#pragma once

#include "canvas/DrawingSurface.h"
#include "canvas/WindowLayout.h"
#include "model/Model.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace quervale {

inline constexpr std::int32_t kLargestScale = 100'000'000;
// Room around a fitted model for what is drawn in twips whatever the scale: barbs, labels set
// back from arrow heads, the node circles.
inline constexpr double kFitMargin = 700;

struct ViewPlace {
    double originX = 0; // twips
    double originY = 0;
    std::int32_t scale = 1;
};

// The scale times the factor, at least one twip different and within 1 ... kLargestScale, with
// the origin moved so that the model point under (x, y) twips stays there.
ViewPlace ZoomedAbout(const View& view, double factor, double x, double y);

// The origin moved by (dx, dy) twips; the scale stays.
ViewPlace Panned(const View& view, double dx, double dy);

// The scale and origin that show the whole model, its arrows and labels, on the canvas left of
// the output box with a margin, and above the legend of member forces when that is shown.
// Captions are measured on the surface. An empty model keeps its view.
ViewPlace Fitted(const Model& model, const WindowMetrics& metrics, const DrawingSurface& surface,
                 bool legendShown);

// How far the model reaches down and up, in model units, its arrows' heads included, as the
// fit counts it; nothing for an empty model.
std::optional<std::pair<double, double>> VerticalReach(const Truss& truss);

} // namespace quervale
