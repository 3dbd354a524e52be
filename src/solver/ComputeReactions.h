// The support reactions that the equilibrium of the whole truss fixes on its own.
#pragma once

#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <optional>

namespace quervale {

// Solves the three equilibrium equations of the whole truss (x forces, y forces, moments) for
// one vertical reaction per support and one horizontal reaction per hinge. Every component the
// equations fix uniquely is found; the rest are left for their joints. Gives no value when no
// reactions can balance the loads.
std::optional<Numbered<SupportResult>> ComputeReactions(const Truss& truss);

} // namespace quervale
