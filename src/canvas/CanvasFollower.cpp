// SPDX-License-Identifier: GPL-3.0-or-later
// What each change of the document does to the canvas.
#include "canvas/CanvasFollower.h"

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
    const SolveResult* results = document_.results();
    canvas_.ShowMemberForces(forcesShown_ && results != nullptr ? &results->members : nullptr);
    canvas_.RemoveAllLabels();
    canvas_.Redraw();
}

void CanvasFollower::Follow(const Change& change) {
    // Forces on the drawing go with the first change after the solve that found them, so the
    // drawing is made again rather than added to.
    if (IsAddition(change.kind) && canvas_.showsMemberForces()) {
        RedrawAll();
        return;
    }
    switch (change.kind) {
    case ChangeKind::NodeAdded:
        canvas_.DrawNode(change.number);
        return;
    case ChangeKind::MemberAdded:
        canvas_.DrawMember(change.number);
        return;
    case ChangeKind::ForceAdded:
        canvas_.DrawForce(change.number);
        return;
    case ChangeKind::SupportAdded:
        canvas_.DrawSupport(change.number);
        return;
    case ChangeKind::NodeRemoved:
    case ChangeKind::MemberRemoved:
    case ChangeKind::ForceRemoved:
    case ChangeKind::SupportRemoved:
    case ChangeKind::Solved:
    case ChangeKind::Replaced:
    case ChangeKind::Restored:
    case ChangeKind::ViewChanged:
    case ChangeKind::NodeMoved:
        RedrawAll();
        return;
    case ChangeKind::Cleared:
        canvas_.ShowMemberForces(nullptr);
        canvas_.RemoveAllLabels();
        canvas_.Clear();
        return;
    case ChangeKind::OriginMoved:
        canvas_.Clear();
        canvas_.DrawGrid(document_.view().originX(), document_.view().originY());
        return;
    case ChangeKind::ScaleTextChanged:
    case ChangeKind::PathChanged:
    case ChangeKind::Saved:
        return;
    }
}

} // namespace quervale
