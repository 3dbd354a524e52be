// SPDX-License-Identifier: GPL-3.0-or-later
// What a solve found, as JSON for scripts: every value at full precision.
#pragma once

#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <string>

namespace quervale {

// One object, its keys in lower camelCase and in this order:
//   state             "solved", "mechanism", "cannotHold" or "notReliable"
//   method            "none", "joints", "equilibrium" or "stiffness"
//   redundants        members and supports beyond those needed, or null when not known
//   nodesThatCanMove  the first node of each joint a mechanism moves, ascending
//   members           per member: number, name (as the report names it), nodes (the node at
//                     each end, null for none), thrust (tension positive), solved
//   supports          per support: number, kind (the file's word), h (toward +x), v (positive
//                     downward), solved
//   report            the report, lines ended by CR LF
// A value the solve did not find is null, as is a number with no finite value; every number
// reads back as exactly the double the solve found. Text that is not UTF-8 has its bad bytes
// replaced by U+FFFD. Ends with a line feed.
std::string ResultsJson(const Truss& truss, const SolveResult& result, const std::string& report);

} // namespace quervale
