// SPDX-License-Identifier: GPL-3.0-or-later
// The support reactions that the equilibrium of the whole truss fixes on its own.
#pragma once

#include "solver/TrussSystem.h"

#include <vector>

namespace quervale {

struct WholeTrussReactions {
    enum class Outcome {
        Held,       // reactions can balance the loads
        CannotHold, // no reactions can: the loads are left over
        TooLarge,   // the sums of the loads and their moments pass the largest number
    };
    Outcome outcome = Outcome::Held;
    // One per reaction component, in TrussSystem order: found where the equations fix it.
    std::vector<double> values;
    std::vector<bool> found;
};

// Solves the three equilibrium equations of the whole truss (x forces, y forces, moments) for
// the reaction components of the supports that take part, under every force of the truss (the
// system must have no load faults). Every component the equations fix uniquely is found; the
// rest are left for their joints.
WholeTrussReactions ComputeReactions(const TrussSystem& system);

} // namespace quervale
