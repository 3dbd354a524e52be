// SPDX-License-Identifier: GPL-3.0-or-later
// What each change of the document does to the canvas.
#include "canvas/CanvasFollower.h"

#include <algorithm>
#include <optional>

namespace quervale {

CanvasFollower::CanvasFollower(Document& document, Canvas& canvas)
    : document_(document), canvas_(canvas),
      listener_(document.AddListener([this](const Change& change) { Follow(change); })) {}

CanvasFollower::~CanvasFollower() {
    document_.RemoveListener(listener_);
}

void CanvasFollower::ShowMemberForces(bool shown) {
    forcesShown_ = shown;
    RedrawAll();
}

// Labels are numbered by position: they all go, and the redraw makes them anew under the numbers
// the elements have now.
void CanvasFollower::RedrawAll() {
    // Forces of another truss would be drawn on members they do not belong to.
    const SolveResult* results = document_.resultsCurrent() ? document_.results() : nullptr;
    canvas_.ShowMemberForces(forcesShown_ && results != nullptr ? &results->members : nullptr);
    canvas_.ShowMovingNodes(results != nullptr ? &results->nodesThatCanMove : nullptr);
    canvas_.ShowMechanismMode(results != nullptr ? &results->mode : nullptr);
    canvas_.RemoveAllLabels();
    canvas_.Redraw();
}

void CanvasFollower::Follow(const Change& change) {
    if (change.action == Action::Added) {
        // Forces on the drawing go with the first change after the solve that found them, so
        // the drawing is made again rather than added to.
        if (canvas_.showsMemberForces() || NodeUnderLoadOrSupport(change))
            RedrawAll();
        else if (std::optional<ElementKind> kind = ElementOf(change.subject))
            DrawAdded(*kind, change.number);
        return;
    }
    switch (change.subject) {
    case Subject::Member:
    case Subject::Node:
    case Subject::Force:
    case Subject::Support:
    case Subject::Model:
    case Subject::View:
    case Subject::Origin:
    case Subject::Results:
        RedrawAll();
        return;
    case Subject::Truss:
        canvas_.ShowMemberForces(nullptr);
        canvas_.ShowMovingNodes(nullptr);
        canvas_.ShowMechanismMode(nullptr);
        canvas_.RemoveAllLabels();
        canvas_.Clear();
        return;
    case Subject::Scale:
    case Subject::Path:
    case Subject::File:
        return;
    }
}

// A node added where a load or a support stood alone: their rings go.
bool CanvasFollower::NodeUnderLoadOrSupport(const Change& change) const {
    if (change.subject != Subject::Node)
        return false;
    const Truss& truss = document_.truss();
    Point at = truss.node(change.number).point();
    auto there = [&](const auto& table) {
        return std::ranges::any_of(table, [&](const auto& e) { return SamePoint(e.point(), at); });
    };
    return there(truss.forces()) || there(truss.supports());
}

// An element just added, drawn alone over what is there.
void CanvasFollower::DrawAdded(ElementKind kind, int number) {
    switch (kind) {
    case ElementKind::Member:
        canvas_.DrawMember(number);
        return;
    case ElementKind::Node:
        canvas_.DrawNode(number);
        return;
    case ElementKind::Force:
        canvas_.DrawForce(number);
        return;
    case ElementKind::Support:
        canvas_.DrawSupport(number);
        return;
    }
}

} // namespace quervale
