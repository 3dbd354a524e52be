// SPDX-License-Identifier: GPL-3.0-or-later
// One way a mechanism moves: a velocity for each joint under which no bar changes length.
#pragma once

#include "solver/EquilibriumSystem.h"

#include <vector>

namespace quervale {

// Joints with more moving joints than this get no mode: the dense factorisation that finds it
// grows with the cube of their number.
inline constexpr int kMostJointsForMode = 150;

// A velocity per joint (zero for every joint not in movingJoints) under which no bar changes
// length to first order and no supported direction moves, scaled so that the largest
// component is 1 and positive; empty when movingJoints is empty or has more than
// kMostJointsForMode joints. movingJoints holds the joints that move in some mode, as
// AnalyseStability finds them; the system must pass CheckEquilibriumSystem.
std::vector<JointPoint> MechanismMode(const EquilibriumSystem& system,
                                      const std::vector<int>& movingJoints);

} // namespace quervale
