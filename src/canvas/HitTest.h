// SPDX-License-Identifier: GPL-3.0-or-later
// Which element of the drawing a point of the canvas is on.
#pragma once

#include "canvas/Canvas.h"
#include "model/ElementKind.h"

#include <optional>

namespace quervale {

struct ElementRef {
    ElementKind kind = ElementKind::Node;
    int number = 0;

    bool operator==(const ElementRef&) const = default;
};

// The element drawn within `tolerance` twips of (x, y), by the shapes it is drawn with: a node's
// circle before an arrow (shaft or head), an arrow before a member, the nearest of each kind;
// none when nothing is that near.
std::optional<ElementRef> ElementAt(const Canvas& canvas, const Truss& truss, double x, double y,
                                    double tolerance);

} // namespace quervale
