// SPDX-License-Identifier: GPL-3.0-or-later
// What is drawn over the canvas for a moment and never kept: the node under the pointer, the
// member being placed, the selection, a node being dragged.
#pragma once

#include "canvas/Rgb.h"

#include <vector>

namespace quervale {

inline constexpr Rgb kHoverColour{0, 158, 115};
inline constexpr Rgb kSelectionColour{204, 121, 167};

struct OverlayLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // twips
    Rgb colour;

    bool operator==(const OverlayLine&) const = default;
};

struct OverlayCircle {
    double cx = 0, cy = 0, r = 0; // twips
    Rgb colour;

    bool operator==(const OverlayCircle&) const = default;
};

struct Overlay {
    std::vector<OverlayLine> lines;
    std::vector<OverlayCircle> circles;

    bool operator==(const Overlay&) const = default;
};

} // namespace quervale
