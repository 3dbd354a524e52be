// SPDX-License-Identifier: GPL-3.0-or-later
// Solve: the state of the truss and its forces and reactions, as data, and the results written
// into a truss.
#pragma once

#include "model/Truss.h"
#include "solver/SolveResult.h"

namespace quervale {

struct SolveOptions {
    // The EA of every member that gives none of its own (MemberEa); finite and above zero.
    double defaultEa = 1;
    // Whether to find each node's displacement and each solved member's elongation. A
    // statically determinate truss then takes a stiffness solve that its forces do not need.
    bool displacements = false;
};

// Decides before anything is shown. Loads the truss cannot carry, or loads no supports can
// hold, leave it CannotHold. Fewer members and reaction components than joint equations, or an
// exact rank below them (the truss as read can move), make it a Mechanism. Otherwise the method
// of joints runs; what it cannot reach comes from the equilibrium of the whole truss when the
// truss is statically determinate, and every force from the stiffness method when it is
// indeterminate. A truss that cannot move but is too near to a mechanism for its forces to be
// trusted, and an answer that does not balance every joint to kBalanceShare, are NotReliable
// and show nothing. Only the forces of an indeterminate truss depend on the members' EA. The
// truss is only read.
SolveResult Solve(const Truss& truss, const SolveOptions& options = {});

// Writes Thrust of every member solved, H and V of every reaction component found, and Solved
// of every support; members not solved keep the Thrust they had.
void ApplySolveResult(const SolveResult& result, Truss& truss);

} // namespace quervale
