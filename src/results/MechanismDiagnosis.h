// SPDX-License-Identifier: GPL-3.0-or-later
// What lets a mechanism move, in words, one way it moves, and the single changes that stop it.
#pragma once

#include "results/Explanation.h"
#include "solver/TrussSystem.h"

namespace quervale {

// system is the truss's, result what Solve found for it (the nodes that can move are found
// afresh when the solve stopped before it looked for them). A fix is proposed only when the
// truss with that fix applied solves.
MechanismExplanation DiagnoseMechanism(const TrussSystem& system, const SolveResult& result);

} // namespace quervale
