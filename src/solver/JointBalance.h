// SPDX-License-Identifier: GPL-3.0-or-later
// The check every answer passes before it is shown: does each joint balance?
#pragma once

#include "solver/EquilibriumSystem.h"

#include <vector>

namespace quervale {

// The worst joint's leftover: the larger of its x and y equation's leftovers, divided by the
// largest force term at that joint (a bar force, a reaction, a load component), but by no less
// than 1e-4 of the largest term in the whole truss, which rounding spreads to every joint.
// relative is infinite when a value is not finite; joint is -1 when there are no joints.
struct JointImbalance {
    double relative = 0;
    int joint = -1;
};

// values holds every unknown in EquilibriumSystem order; a joint with no force terms at all
// balances. Throws std::invalid_argument as CheckEquilibriumSystem does, or when there is not one
// value per unknown.
JointImbalance LargestRelativeImbalance(const EquilibriumSystem& system,
                                        const std::vector<double>& values);

// What rounding leaves of the largest term at every joint after a least-squares or stiffness
// solve, below the share of it that the measure above never goes: about 3e-15 of the
// truss's largest force, measured on trusses of 30,000 members.
inline constexpr double kSolveRoundingShare = 1e-4;

// The same for a system known to pass CheckEquilibriumSystem, with its BarDirections, and the
// share of the largest term in the whole truss below which a joint is not measured. loadSizes,
// when not empty, holds for each joint the sizes of the loads applied there added up: loads
// that cancel leave rounding of their own size, not of their sum's.
JointImbalance LargestRelativeImbalance(const EquilibriumSystem& system,
                                        const std::vector<JointPoint>& directions,
                                        const std::vector<double>& values, double roundingShare,
                                        const std::vector<double>& loadSizes = {});

} // namespace quervale
