// SPDX-License-Identifier: GPL-3.0-or-later
// Zooming, panning and fitting the drawing: where the origin and the scale go.
#pragma once

#include "canvas/DrawingArea.h"
#include "canvas/DrawingSurface.h"
#include "model/Model.h"
#include "model/Table.h"
#include "solver/SolveResult.h"

#include <cstdint>
#include <optional>

namespace quervale {

inline constexpr std::int32_t kLargestScale = 100'000'000;
// The room a fitted drawing leaves between its shapes and the edges of its area.
inline constexpr double kFitMargin = 300;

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

// The largest scale, and the origin, that show the whole drawing of the model as the canvas
// draws it with these member forces shown (none for nullptr), every circle, arrow head and label
// box, centred on the area left of its grid's right limit with a margin, above the legend when
// the forces show one. Captions are measured on the surface. Where nothing fits even at the
// smallest scale, that scale; an empty model keeps its view.
ViewPlace Fitted(const Model& model, const Table<MemberResult>* forces, const DrawingArea& area,
                 const DrawingSurface& surface);

// The height an area needs to show the whole drawing at this scale, as Fitted leaves it: the
// drawing, its margins and, with the forces shown, the legend below; nothing for an empty model.
std::optional<double> FittedHeight(const Model& model, const Table<MemberResult>* forces,
                                   const DrawingSurface& surface, std::int32_t scale);

} // namespace quervale
