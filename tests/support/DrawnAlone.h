// SPDX-License-Identifier: GPL-3.0-or-later
// One element drawn alone, as the canvas draws it, on a recording surface of its own.
#pragma once

#include "canvas/Canvas.h"
#include "canvas/HitTest.h"
#include "canvas/RecordingSurface.h"

namespace quervale {

inline RecordingSurface DrawnAlone(const Model& model, const ElementRef& element,
                                   const DrawingArea& area) {
    RecordingSurface surface;
    Canvas canvas(model, surface);
    canvas.SetArea(area);
    switch (element.kind) {
    case ElementKind::Node:
        canvas.DrawNode(element.number);
        break;
    case ElementKind::Member:
        canvas.DrawMember(element.number);
        break;
    case ElementKind::Force:
        canvas.DrawForce(element.number);
        break;
    case ElementKind::Support:
        canvas.DrawSupport(element.number);
        break;
    }
    return surface;
}

} // namespace quervale
