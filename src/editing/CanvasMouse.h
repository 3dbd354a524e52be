// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse and the view keys on the canvas: placing, selecting, deleting and dragging elements,
// zooming and panning, and what is drawn over the canvas meanwhile.
#pragma once

#include "canvas/Canvas.h"
#include "canvas/HitTest.h"
#include "canvas/Overlay.h"
#include "document/Document.h"
#include "editing/MouseButton.h"
#include "editing/Placement.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quervale {

// While a placement is armed, the left and right buttons place (Placement serves the click); with
// nothing armed, the left button selects, and drags a node, and the right one opens a member's
// menu (MemberAt). The middle button pans, the wheel
// zooms about the pointer. Zoom and pan move the document's view without a step of the history;
// a drag is one step, Delete one removal.
class CanvasMouse {
public:
    CanvasMouse(Document& document, const Canvas& canvas, Placement& placement);
    ~CanvasMouse();
    CanvasMouse(const CanvasMouse&) = delete;
    CanvasMouse& operator=(const CanvasMouse&) = delete;

    // Positions in canvas twips. A press on a label pans, selects and drags as anywhere else;
    // only a placement ignores it, so that a click meant for a label places nothing.
    void Press(MouseButton button, double x, double y, bool onLabel = false);
    void Move(double x, double y);
    void Release(MouseButton button, double x, double y);
    // Notches of the wheel, positive away from the user: zoom in.
    void Wheel(double x, double y, double notches);

    // About the middle of the canvas left of the output box.
    void ZoomIn();
    void ZoomOut();
    // By a tenth of the canvas, the drawing following the arrow key's direction.
    void Pan(double dx, double dy);
    void Fit();

    // The member at the point, by the same picking as a selection, for its context menu:
    // nothing when another element is nearer or nothing is there.
    std::optional<int> MemberAt(double x, double y) const;

    const std::optional<ElementRef>& selection() const { return selection_; }
    // Elements another window points out, drawn as the selection is until it says otherwise or
    // the truss changes.
    void Emphasise(std::vector<ElementRef> elements) { emphasis_ = std::move(elements); }
    void ClearSelection() { selection_.reset(); }
    // Selects an element chosen elsewhere (a row of the elements window); one that does not
    // exist selects nothing.
    void Select(const ElementRef& element);
    // Removes the selected element as one step, a node with the members, forces and supports at
    // it, and says what went ("Deleted node 3 with 2 members and 1 force"); nothing when
    // nothing is selected.
    std::optional<std::string> DeleteSelection();

    // Drawn over the canvas: the node under the pointer while a placement is armed, the member
    // being placed, the selection, the node being dragged.
    Overlay overlay() const;
    // Where the pointer is, in model units: the grid point a click would take while armed;
    // over a node, with results current, how far the loads move it too.
    std::string PointerText() const;

private:
    void Follow(const Change& change);
    void ZoomAboutMiddle(double factor);
    void Highlight(Overlay& overlay, const ElementRef& element, Rgb colour) const;

    Document& document_;
    const Canvas& canvas_;
    Placement& placement_;
    int listener_;

    std::optional<ElementRef> selection_;
    std::vector<ElementRef> emphasis_;
    std::optional<CanvasPoint> pointer_;
    // A node pressed with the left button, dragged once the pointer has moved far enough.
    std::optional<int> pressedNode_;
    CanvasPoint pressedAt_;
    bool dragging_ = false;
    // The middle button held: the last position the drawing was moved to.
    std::optional<CanvasPoint> panFrom_;
};

} // namespace quervale
