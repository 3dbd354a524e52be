// SPDX-License-Identifier: GPL-3.0-or-later
// Building a model by clicks: function keys and the Origin command arm what the next click places.
#pragma once

#include "document/Document.h"
#include "editing/ElementPlacer.h"
#include "editing/Key.h"

#include <optional>
#include <string>

namespace quervale {

enum class Pointer { Default, Crosshair };

// Several placements can be armed at once; one click serves them all, in a fixed order, at the
// grid point nearest to the click.
class Placement {
public:
    Placement(Document& document, ElementPlacer& placer);

    // F1 to F5 arm, Esc cancels everything armed; other keys are not this class's.
    void HandleKey(Key key);
    void ArmOrigin();
    // A click on the canvas at (x, y) twips. Returns whether the model changed.
    bool Click(double x, double y);

    Pointer pointer() const { return pointer_; }
    // Whether the next click places something.
    bool armed() const;
    // What the next click will do, in words.
    std::string Hint() const;
    // The point a click at (x, y) twips would place at: the nearest grid point.
    Point Snap(double x, double y) const;
    // The first end of the member being placed, once it is picked.
    std::optional<Point> memberFirstEnd() const;

private:
    // Returns true when the click ends here: the first end of a member was picked.
    bool PlaceMember(const Point& snapped, bool& changed);

    Document& document_;
    ElementPlacer& placer_;

    Pointer pointer_ = Pointer::Default;
    bool forcePending_ = false;
    bool rollerPending_ = false;
    bool hingePending_ = false;
    bool nodePending_ = false;
    bool memberPending_ = false;
    bool memberFirstPicked_ = false;
    Point memberFirst_;
    bool originPending_ = false;
};

} // namespace quervale
