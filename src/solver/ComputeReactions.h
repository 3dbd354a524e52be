// The support reactions that the equilibrium of the whole truss fixes on its own.
#pragma once

#include "model/Model.h"
#include "solver/OpenReactions.h"

#include <optional>

namespace quervale {

// Solves the three equilibrium equations of the whole truss (x forces, y forces, moments) for
// one vertical reaction per support and one horizontal reaction per hinge. Every component the
// equations fix uniquely is written into its support; the rest are returned as open, to be
// found at their joints. Gives no value when no reactions can balance the loads; then nothing
// is written.
std::optional<OpenReactions> ComputeReactions(Model& model);

} // namespace quervale
