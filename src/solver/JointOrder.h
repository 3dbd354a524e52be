// SPDX-License-Identifier: GPL-3.0-or-later
// A fill-reducing order of the joints of a truss, for eliminating its equations joint by joint.
#pragma once

#include "solver/EquilibriumSystem.h"

#include <memory_resource>
#include <span>
#include <vector>

namespace quervale {

// The joints taking part, numbered 0 ... count - 1 by nodeOfJoint (-1 for a joint left out),
// in the order that approximate minimum degree (AMD) gives the pattern of bars between them:
// order[new] = node. Both the stiffness matrix and the matrix of the exact rank couple two
// joints exactly where a bar joins them, so the one order serves both, found on a graph a
// quarter the size of that of their rows. The order and the arrays AMD works in come from
// `memory`.
std::pmr::vector<int> FillReducingJointOrder(const std::vector<Bar>& bars,
                                             std::span<const int> nodeOfJoint, int count,
                                             std::pmr::memory_resource* memory);

} // namespace quervale
