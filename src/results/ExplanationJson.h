// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation of a solve as JSON for scripts.
#pragma once

#include "results/Explanation.h"

#include <string>

namespace quervale {

// One object: state, method, reactions {about, equations, supports}, steps [{joint, members,
// equations, forces {"member number": force}}], stall, rest {method, reason, members},
// zeroForceMembers [{member, rule, joint}], zeroByComputation, determinacy {members,
// reactions, joints, degree, rank, verdict} and mechanism {nodesThatCanMove, mode [{node, x,
// y}], cause, fixes [{addMember: [i, j]} | {hinge: support}]} (null when none). Numbers have
// every digit. Ends with a line feed.
std::string ExplanationJson(const Explanation& explanation, const SolveResult& result);

} // namespace quervale
