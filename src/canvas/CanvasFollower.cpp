// SPDX-License-Identifier: GPL-3.0-or-later
// What each change of the document does to the canvas.
#include "canvas/CanvasFollower.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace quervale {

namespace {

// A member's ends, whichever way round it was drawn.
std::array<double, 4> EndsKey(const Member& m) {
    std::array<double, 4> key{m.End1.X, m.End1.Y, m.End2.X, m.End2.Y};
    if (std::pair(key[2], key[3]) < std::pair(key[0], key[1])) {
        std::swap(key[0], key[2]);
        std::swap(key[1], key[3]);
    }
    return key;
}

// Each member of `now` standing exactly where a member of the solved truss stood takes that
// member's result; any other is unsolved. Numbers are not enough: a removal renumbers the
// members after it.
Table<MemberResult> CarriedOver(const Solution& solution, const Truss& now) {
    std::map<std::array<double, 4>, int> solvedAt;
    const Table<Member>& solved = solution.truss.members();
    const Table<MemberResult>& results = solution.result.members;
    for (int k = 1; k <= solved.count() && k <= results.count(); ++k)
        solvedAt.emplace(EndsKey(solved[k]), k);
    Table<MemberResult> carried(now.memberCount());
    for (int k = 1; k <= now.memberCount(); ++k) {
        auto found = solvedAt.find(EndsKey(now.member(k)));
        if (found != solvedAt.end())
            carried[k] = results[found->second];
    }
    return carried;
}

} // namespace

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

void CanvasFollower::ShowDeformedShape(bool shown) {
    deformedShown_ = shown;
    RedrawAll();
}

// Labels are numbered by position: they all go, and the redraw makes them anew under the numbers
// the elements have now.
void CanvasFollower::RedrawAll() {
    const SolveResult* results = document_.resultsCurrent() ? document_.results() : nullptr;
    canvas_.ShowResultsStale(document_.results() != nullptr && results == nullptr);
    canvas_.ShowMemberForces(forcesShown_ ? LastForces() : nullptr);
    // A mechanism's moving nodes are of the truss it was; greyed circles would still mislead.
    canvas_.ShowMovingNodes(results != nullptr ? &results->nodesThatCanMove : nullptr);
    canvas_.ShowDeformedShape(deformedShown_ ? results : nullptr);
    canvas_.ShowMechanismMode(results != nullptr ? &results->mode : nullptr);
    canvas_.RemoveAllLabels();
    canvas_.Redraw();
}

const Table<MemberResult>* CanvasFollower::LastForces() {
    if (document_.resultsCurrent())
        return &document_.results()->members;
    const std::shared_ptr<const Solution>& solution = document_.solution();
    if (solution == nullptr)
        return nullptr;
    if (!staleForcesKnown_) {
        staleForces_ = CarriedOver(*solution, document_.truss());
        staleForcesKnown_ = true;
    }
    return &staleForces_;
}

void CanvasFollower::Follow(const Change& change) {
    if (change.subject != Subject::View)
        staleForcesKnown_ = false;
    if (change.action == Action::Added) {
        // Forces on the drawing turn grey with the first change after the solve that found
        // them, so the drawing is made again rather than added to.
        bool turnsStale = document_.results() != nullptr && !canvas_.resultsStale();
        if (turnsStale || NodeUnderLoadOrSupport(change))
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
    case Subject::Settings:
        RedrawAll();
        return;
    case Subject::Truss:
        canvas_.ShowResultsStale(false);
        canvas_.ShowMemberForces(nullptr);
        canvas_.ShowMovingNodes(nullptr);
        canvas_.ShowDeformedShape(nullptr);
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
