// SPDX-License-Identifier: GPL-3.0-or-later
// The sparse equilibrium matrix of a truss, for the solver's own factorisations.
#pragma once

#include "solver/EquilibriumSystem.h"

#include <Eigen/SparseCore>

namespace quervale {

// A, with A * values + loads = 0 at a balanced truss: row 2j is the x equation of joint j, row
// 2j + 1 its y equation. A bar's tension pulls each of its joints toward its other end, so its
// column holds +d at joint1 and -d at joint2, d the unit vector from joint1 to joint2. Throws
// as CheckEquilibriumSystem does.
Eigen::SparseMatrix<double> EquilibriumMatrix(const EquilibriumSystem& system);

// The loads as one vector in the rows of the equilibrium matrix.
Eigen::VectorXd LoadVector(const EquilibriumSystem& system);

} // namespace quervale
