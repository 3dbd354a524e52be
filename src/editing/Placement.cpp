// The key table and the steps of a placement click.
#include "editing/Placement.h"

#include "model/NumberText.h"

namespace quervale {

Placement::Placement(Model& model, Canvas& canvas, ElementPlacer& placer)
    : model_(model), canvas_(canvas), placer_(placer) {}

void Placement::HandleKey(Key key) {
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
    case Key::F6:
    case Key::Other:
        return;
    }
}

void Placement::ArmOrigin() {
    pointer_ = Pointer::Crosshair;
    originPending_ = true;
}

bool Placement::Click(double x, double y) {
    if (pointer_ != Pointer::Crosshair)
        return false;
    if (originPending_) {
        canvas_.Clear();
        model_.SetOrigin(x, y);
        canvas_.DrawGrid(x, y);
        originPending_ = false;
    }
    double snapX = RoundHalfEven((x - model_.originX()) / model_.scale());
    double snapY = RoundHalfEven((model_.originY() - y) / model_.scale());
    bool changed = false;

    if (memberPending_ && PlaceMember(snapX, snapY, changed))
        return changed;
    if (nodePending_) {
        changed |= placer_.AddNode(snapX, snapY);
        nodePending_ = false;
    }
    if (forcePending_) {
        changed |= placer_.AskForce(snapX, snapY);
        forcePending_ = false;
    }
    if (rollerPending_) {
        changed |= placer_.AddSupport(snapX, snapY, "roller");
        rollerPending_ = false;
    }
    if (hingePending_) {
        changed |= placer_.AddSupport(snapX, snapY, "hinge");
        hingePending_ = false;
    }
    pointer_ = Pointer::Default;
    return changed;
}

bool Placement::PlaceMember(double snapX, double snapY, bool& changed) {
    std::int16_t n = model_.FindNode(snapX, snapY);
    if (n != 0 && !memberFirstPicked_) {
        memberFirstX_ = snapX;
        memberFirstY_ = snapY;
        memberFirstPicked_ = true;
        return true;
    }
    if (n != 0) {
        // The first end is looked up again: its node may have been removed since.
        std::int16_t f = model_.FindNode(memberFirstX_, memberFirstY_);
        if (f != 0 && f != n)
            changed |= placer_.AddMember(model_.node(f), model_.node(n));
    }
    memberPending_ = false;
    memberFirstPicked_ = false;
    return false;
}

} // namespace quervale
