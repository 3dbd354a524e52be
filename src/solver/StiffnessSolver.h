// SPDX-License-Identifier: GPL-3.0-or-later
// The stiffness method for a statically indeterminate truss on rigid supports.
#pragma once

#include "solver/EquilibriumSystem.h"

#include <optional>
#include <vector>

namespace quervale {

// Each reaction component fixes its direction at its joint (a hinge fixes x and y, a roller y);
// barStiffness[i] = EA/L of bar i. The displacements of the free directions solve K u = loads
// with K = A_f diag(k) A_f^T; bar forces are k times the elongations, reactions balance the
// supported directions, and the least-norm correction that balances every joint to rounding is
// added. A direction fixed by more than one component gives its whole reaction to the first.
// Returns every unknown in EquilibriumSystem order, or nothing when K is not positive definite:
// a mechanism, by the rank tolerance of AnalyseStability. Throws std::invalid_argument as
// CheckEquilibriumSystem does, or when barStiffness is not one finite positive value per bar.
std::optional<std::vector<double>> SolveByStiffness(const EquilibriumSystem& system,
                                                    const std::vector<double>& barStiffness);

} // namespace quervale
