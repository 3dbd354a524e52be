// SPDX-License-Identifier: GPL-3.0-or-later
// What each change of the document does to the canvas.
#include "canvas/CanvasFollower.h"

#include "model/NumberText.h"

#include <cstdint>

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
    const Truss& truss = document_.truss();
    // Forces on the drawing go with the first change after the solve that found them, so the
    // drawing is made again rather than added to.
    if (IsAddition(change.kind) && canvas_.showsMemberForces()) {
        RedrawAll();
        return;
    }
    switch (change.kind) {
    case ChangeKind::NodeAdded: {
        const Node& node = truss.node(change.number);
        canvas_.DrawNode(node.X, node.Y, GeneralNumberText(change.number));
        return;
    }
    case ChangeKind::MemberAdded: {
        const Member& member = truss.member(change.number);
        canvas_.DrawMemberLine(member.End1, member.End2);
        return;
    }
    case ChangeKind::ForceAdded: {
        const Force& force = truss.force(change.number);
        canvas_.DrawForceArrow(force.X, force.Y, GeneralNumberText(force.Magnitude), force.Angle,
                               static_cast<std::int16_t>(change.number));
        return;
    }
    case ChangeKind::SupportAdded:
        DrawSupport(change.number);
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

// The newest support's labels are the last reaction labels: a hinge has two, vertical first.
void CanvasFollower::DrawSupport(int number) {
    const Support& support = document_.truss().support(number);
    std::string text = GeneralNumberText(number);
    auto labels = static_cast<std::int16_t>(document_.truss().reactionLabelCount());
    if (IsHinge(support)) {
        canvas_.DrawReactionArrow(support.X, support.Y, "V" + text, 270,
                                  static_cast<std::int16_t>(labels - 1));
        canvas_.DrawReactionArrow(support.X, support.Y, "H" + text, 0, labels);
    } else {
        canvas_.DrawReactionArrow(support.X, support.Y, "V" + text, 270, labels);
    }
}

} // namespace quervale
