// SPDX-License-Identifier: GPL-3.0-or-later
// The key table and the steps of a placement click.
#include "editing/Placement.h"

#include "model/NumberText.h"

#include <vector>

namespace quervale {

Placement::Placement(Document& document, ElementPlacer& placer)
    : document_(document), placer_(placer) {}

void Placement::HandleKey(Key key) {
    // Each of F1 to F5 turns on its own flag without clearing the others, so F1 then F3 arms both
    // a node and a force for the same click; pressing a key again changes nothing.
    auto arm = [this](bool& flag) {
        pointer_ = Pointer::Crosshair;
        flag = true;
    };
    switch (key) {
    case Key::F1:
        arm(nodePending_);
        return;
    case Key::F2:
        arm(memberPending_);
        return;
    case Key::F3:
        arm(forcePending_);
        return;
    case Key::F4:
        arm(hingePending_);
        return;
    case Key::F5:
        arm(rollerPending_);
        return;
    case Key::Escape:
        // Everything armed is cancelled, a pending origin and a half-picked member too: the
        // user who pressed Esc does not expect a later click to move the origin or to finish
        // a member from an end picked before.
        pointer_ = Pointer::Default;
        nodePending_ = memberPending_ = forcePending_ = hingePending_ = rollerPending_ = false;
        originPending_ = memberFirstPicked_ = false;
        return;
    // These keys leave every flag and the pointer as they are.
    case Key::F6:
    case Key::Delete:
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
    case Key::Other:
        return;
    }
}

bool Placement::armed() const {
    return pointer_ == Pointer::Crosshair;
}

// The origin comes first and a member second, since a click serves both of them before any other
// placement.
std::string Placement::Hint() const {
    if (originPending_)
        return "Click where the origin goes. Esc cancels.";
    if (memberPending_ && memberFirstPicked_) {
        // FindNode gives 0 when no node stands at the point, so the first end's node may have been
        // removed since it was picked.
        int first = document_.truss().FindNode(memberFirst_);
        return first != 0 ? "Member: click its second end; the first is node " +
                                GeneralNumberText(first) + "."
                          : "Member: click its second end. Esc cancels.";
    }
    if (memberPending_)
        return "Member: click its first end, on a node. Esc cancels.";
    // In the order one click serves them.
    std::vector<std::string> what;
    if (nodePending_)
        what.push_back("a node");
    if (forcePending_)
        what.push_back("a force");
    if (rollerPending_)
        what.push_back("a roller");
    if (hingePending_)
        what.push_back("a hinge");
    if (what.empty())
        return "F1 node, F2 member, F3 force, F4 hinge, F5 roller, F6 solve. Click an element to "
               "select it.";
    // With a node, a force and a hinge armed, the loop adds ", a force" at i = 1 and " and a
    // hinge" at i = 2, which gives "a node, a force and a hinge".
    std::string list = what.front();
    for (std::size_t i = 1; i < what.size(); ++i)
        list += (i + 1 == what.size() ? " and " : ", ") + what[i];
    return "Click a grid point to place " + list + ". Esc cancels.";
}

std::optional<Point> Placement::memberFirstEnd() const {
    if (!memberPending_ || !memberFirstPicked_)
        return std::nullopt;
    return memberFirst_;
}

Point Placement::Snap(double x, double y) const {
    Point at = document_.view().ModelPointAt(x, y);
    return {RoundHalfEven(at.X), RoundHalfEven(at.Y)};
}

void Placement::ArmOrigin() {
    pointer_ = Pointer::Crosshair;
    originPending_ = true;
}

bool Placement::Click(double x, double y) {
    if (pointer_ != Pointer::Crosshair)
        return false;
    // The origin moves before the click is snapped, so the snap and every other armed placement
    // use the new origin.
    if (originPending_) {
        document_.SetOrigin(x, y);
        originPending_ = false;
    }
    Point snapped = Snap(x, y);
    bool changed = false;

    // A member is served first; while its first end is being picked the click stops here, so the
    // pointer stays a crosshair and the other flags stay armed for the next click.
    if (memberPending_ && PlaceMember(snapped, changed))
        return changed;
    // A node placed by this click comes after the member, so it cannot be one of the member's
    // ends.
    if (nodePending_) {
        changed |= placer_.AddNode(snapped);
        nodePending_ = false;
    }
    if (forcePending_) {
        changed |= placer_.AskForce(snapped);
        forcePending_ = false;
    }
    if (rollerPending_) {
        changed |= placer_.AddSupport(snapped, SupportKind::Roller);
        rollerPending_ = false;
    }
    if (hingePending_) {
        changed |= placer_.AddSupport(snapped, SupportKind::Hinge);
        hingePending_ = false;
    }
    // Every click that gets this far disarms everything, and the model changed if any single
    // placement reported a change.
    pointer_ = Pointer::Default;
    return changed;
}

bool Placement::PlaceMember(const Point& snapped, bool& changed) {
    const Truss& truss = document_.truss();
    int n = truss.FindNode(snapped);
    // A click that is not on a node skips both branches, and the member is given up.
    if (n != 0 && !memberFirstPicked_) {
        memberFirst_ = snapped;
        memberFirstPicked_ = true;
        return true;
    }
    // A second end on the first node itself (f == n) adds nothing, but it still ends the member.
    if (n != 0) {
        // The first end is looked up again: its node may have been removed since.
        int f = truss.FindNode(memberFirst_);
        if (f != 0 && f != n)
            changed |= placer_.AddMember(truss.node(f).point(), truss.node(n).point());
    }
    memberPending_ = false;
    memberFirstPicked_ = false;
    return false;
}

} // namespace quervale
