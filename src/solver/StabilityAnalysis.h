// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a truss is a mechanism, statically determinate or indeterminate, from the rank of its
// equilibrium matrix, and which joints a mechanism lets move.
#pragma once

#include "solver/EquilibriumSystem.h"

#include <optional>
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

// Gives nothing when the factorisation fails (out of memory). Throws std::invalid_argument as
// CheckEquilibriumSystem does.
std::optional<StabilityReport> AnalyseStability(const EquilibriumSystem& system);

} // namespace quervale
