// SPDX-License-Identifier: GPL-3.0-or-later
// The displaced truss as it is drawn over the undeformed one: its magnification and its dashes.
#pragma once

#include "canvas/ElementGeometry.h"
#include "canvas/Rgb.h"
#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <string>
#include <vector>

namespace quervale {

// Neither the grid's red, the drawing's black, the forces' colours nor the warning's.
inline constexpr Rgb kDeformedColour{204, 121, 167};

// Displacements are far too small to see to scale: the largest is drawn as about this share of
// the model's larger extent.
inline constexpr double kDeformedShare = 0.1;

// The factor the displacements are drawn at: kDeformedShare of the larger extent of the nodes
// that moved over the largest displacement, rounded down to 1, 2, 2.5 or 5 times a power of ten
// so that it reads at a glance. 0 when the result has no displacements, nothing moves, or the
// factor has no finite size.
double DeformedMagnification(const Truss& truss, const SolveResult& result);

// "× 250", as the legend shows it.
std::string MagnificationCaption(double magnification);

struct CanvasSegment {
    CanvasPoint from;
    CanvasPoint to;
};

// The dashes of a line from a to b, in twips, only where it crosses the box from (0, 0) to
// (width, height) grown by a dash on each side: a line of a zoomed-in drawing reaching far off
// it costs only what shows.
std::vector<CanvasSegment> Dashes(CanvasPoint a, CanvasPoint b, double width, double height);

} // namespace quervale
