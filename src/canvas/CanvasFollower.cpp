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

void CanvasFollower::Follow(const Change& change) {
    const Truss& truss = document_.truss();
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
        // Labels are numbered by position: they all go, and the redraw makes them anew under
        // the numbers the elements have now.
        canvas_.RemoveAllLabels();
        canvas_.Redraw();
        return;
    case ChangeKind::Cleared:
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
