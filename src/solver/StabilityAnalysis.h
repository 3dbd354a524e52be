// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a truss is a mechanism, statically determinate or indeterminate, from the exact rank of
// its equilibrium matrix, and which joints a mechanism lets move.
#pragma once

#include "solver/EquilibriumSystem.h"

#include <vector>

namespace quervale {

enum class Stability { Mechanism, Determinate, Indeterminate };

struct StabilityReport {
    int equations = 0;
    int unknowns = 0;
    int rank = 0;
    // Mechanism when rank < equations: some loads cannot be held. Otherwise Determinate when
    // rank == unknowns, Indeterminate when rank < unknowns.
    Stability kind = Stability::Determinate;
    // unknowns - rank: the number of independent sets of forces that balance with no load (for
    // a truss that is no mechanism, the redundant bars and reaction components).
    int redundants = 0;
    // Ascending indices of the joints that move in some mechanism mode: a displacement under
    // which no bar changes length and no supported direction moves. Empty unless a mechanism.
    std::vector<int> movingJoints;
};

// The rank is that of the equilibrium matrix of the co-ordinates as read, over the rational
// numbers: with the bar vectors (xj - xi, yj - yi) not made unit, which changes no rank, every
// entry is a rational number, and the rank is found modulo a prime of 61 bits. A truss is a
// mechanism exactly when it can move, however near to one a stable truss comes; whether its
// forces can be trusted is for the conditioning of the solve to say. Throws
// std::invalid_argument as CheckEquilibriumSystem does.
StabilityReport AnalyseStability(const EquilibriumSystem& system);

} // namespace quervale
