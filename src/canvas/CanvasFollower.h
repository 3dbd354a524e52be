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
// the next redraw. After a solve the members show their forces, when asked to; once the truss
// changes they are drawn greyed, on the members still where they were solved, until a solve or
// an undo makes them current again.
class CanvasFollower {
public:
    CanvasFollower(Document& document, Canvas& canvas);
    ~CanvasFollower();
    CanvasFollower(const CanvasFollower&) = delete;
    CanvasFollower& operator=(const CanvasFollower&) = delete;

    // Whether solved members show their forces; the canvas is drawn again at once.
    void ShowMemberForces(bool shown);
    bool memberForcesShown() const { return forcesShown_; }

    // Everything drawn again with fresh labels, as after a zoom: for a canvas of a new size.
    void RedrawAll();

    // The forces of the last solve on the members of the truss as it stands, greyed on the
    // drawing when resultsStale(); null when there are none to show.
    const Table<MemberResult>* LastForces();

private:
    void Follow(const Change& change);
    void DrawAdded(ElementKind kind, int number);
    bool NodeUnderLoadOrSupport(const Change& change) const;

    Document& document_;
    Canvas& canvas_;
    int listener_;
    bool forcesShown_ = true;
    // The last solve's forces carried over to a changed truss, made again only when the truss
    // or the results change, not at each zoom.
    Table<MemberResult> staleForces_;
    bool staleForcesKnown_ = false;
};

} // namespace quervale
