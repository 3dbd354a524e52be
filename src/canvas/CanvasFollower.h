// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps a canvas in step with a document: each change is drawn as the commands have always
// drawn it.
#pragma once

#include "canvas/Canvas.h"
#include "document/Document.h"

namespace quervale {

// An added element is drawn alone, over what is there; a removal, a move, a solve, a load, an
// undo or a redo, a zoom, a pan or a new origin redraws everything with fresh labels; Clear
// leaves the canvas blank. A new scale shows at
// the next redraw. After a solve the members show their forces, when asked to, until the truss
// changes, and the deformed shape likewise.
class CanvasFollower {
public:
    CanvasFollower(Document& document, Canvas& canvas);
    ~CanvasFollower();
    CanvasFollower(const CanvasFollower&) = delete;
    CanvasFollower& operator=(const CanvasFollower&) = delete;

    // Whether solved members show their forces; the canvas is drawn again at once.
    void ShowMemberForces(bool shown);
    bool memberForcesShown() const { return forcesShown_; }

    // Whether the displaced truss is drawn over the model while the results hold; the canvas is
    // drawn again at once.
    void ShowDeformedShape(bool shown);
    bool deformedShapeShown() const { return deformedShown_; }

    // Everything drawn again with fresh labels, as after a zoom: for a canvas of a new size.
    void RedrawAll();

private:
    void Follow(const Change& change);
    void DrawAdded(ElementKind kind, int number);
    bool NodeUnderLoadOrSupport(const Change& change) const;

    Document& document_;
    Canvas& canvas_;
    int listener_;
    bool forcesShown_ = true;
    bool deformedShown_ = false;
};

} // namespace quervale
