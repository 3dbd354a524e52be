// SPDX-License-Identifier: GPL-3.0-or-later
// Completing a solve by least squares when the method of joints gets stuck.
#pragma once

#include "solver/EquilibriumSystem.h"

#include <optional>
#include <vector>

namespace quervale {

// values and known hold one entry per unknown in EquilibriumSystem order. The unknowns not known
// are solved from A[:, unknown] x = -(loads + A[:, known] values[known]) by sparse QR in the
// least-squares sense, which for a determinate truss is the exact answer; the values of the
// known unknowns are returned as given. Gives nothing when the factorisation fails or the
// remaining columns are rank deficient (a mechanism or a redundant among them). Known values
// that do not fit the loads give an answer that does not balance: check it with
// LargestRelativeImbalance. Throws std::invalid_argument as CheckEquilibriumSystem does, or when
// values or known do not have one entry per unknown.
std::optional<std::vector<double>> SolveRemaining(const EquilibriumSystem& system,
                                                  std::vector<double> values,
                                                  const std::vector<bool>& known);

} // namespace quervale
