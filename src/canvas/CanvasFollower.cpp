// SPDX-License-Identifier: GPL-3.0-or-later
// What each change of the document does to the canvas.
#include "canvas/CanvasFollower.h"

#include "model/NumberText.h"

#include <cstdint>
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
    const SolveResult* results = document_.results();
    canvas_.ShowMemberForces(forcesShown_ && results != nullptr ? &results->members : nullptr);
    canvas_.RemoveAllLabels();
    canvas_.Redraw();
}

void CanvasFollower::Follow(const Change& change) {
    if (change.action == Action::Added) {
        // Forces on the drawing go with the first change after the solve that found them, so
        // the drawing is made again rather than added to.
        if (canvas_.showsMemberForces())
            RedrawAll();
        else if (std::optional<ElementKind> kind = ElementOf(change.subject))
            VisitKind(*kind, [&]<Element T>(std::type_identity<T>) {
                Draw(document_.truss().table<T>()[change.number], change.number);
            });
        return;
    }
    switch (change.subject) {
    case Subject::Member:
    case Subject::Node:
    case Subject::Force:
    case Subject::Support:
    case Subject::Model:
    case Subject::View:
    case Subject::Results:
        RedrawAll();
        return;
    case Subject::Truss:
        canvas_.ShowMemberForces(nullptr);
        canvas_.RemoveAllLabels();
        canvas_.Clear();
        return;
    case Subject::Origin:
        canvas_.Clear();
        canvas_.DrawGrid(document_.view().originX(), document_.view().originY());
        return;
    case Subject::Scale:
    case Subject::Path:
    case Subject::File:
        return;
    }
}

void CanvasFollower::Draw(const Node& node, int number) {
    canvas_.DrawNode(node.X, node.Y, GeneralNumberText(number));
}

void CanvasFollower::Draw(const Member& member, int) {
    canvas_.DrawMemberLine(member.End1, member.End2);
}

void CanvasFollower::Draw(const Force& force, int number) {
    canvas_.DrawForceArrow(force.X, force.Y, GeneralNumberText(force.Magnitude), force.Angle,
                           static_cast<std::int16_t>(number));
}

// The newest support's labels are the last reaction labels: a hinge has two, vertical first.
void CanvasFollower::Draw(const Support& support, int number) {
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
