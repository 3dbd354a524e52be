// SPDX-License-Identifier: GPL-3.0-or-later
// A quick exact proof that a truss cannot move, for the trusses that are built up joint by joint.
#pragma once

#include "solver/EquilibriumSystem.h"

namespace quervale {

// True when the truss is shown, exactly from the co-ordinates as read, to be unable to move:
// no displacement of its joints that keeps every supported direction still leaves every bar's
// length unchanged to first order, so the equilibrium matrix has full row rank. False proves
// nothing: the truss may still be stable, and only the exact rank can say.
//
// The proof grows a rigid body from the first bar, adding one joint at a time that has bars to
// two joints of the body not in line with it; if the supports then hold that body (three
// independent directions), it stands still. Then any joint held in two independent directions,
// by bars to joints that stand still or by its own supports, stands still, and so on. The truss
// cannot move when every joint that has a free direction stands still. Whether three points
// are in line is decided modulo a prime: a cross product that is not zero there is not zero.
// Runs in time linear in the size of the truss. Does not check the system.
bool ProvedUnableToMove(const EquilibriumSystem& system);

} // namespace quervale
