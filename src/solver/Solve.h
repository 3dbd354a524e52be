// Solve: the support reactions, then the member forces, and the output text that reports them.
#pragma once

#include "model/Model.h"

#include <string>
#include <vector>

namespace quervale {

inline constexpr const char* kSupportsCannotHoldMessage =
    "The supports cannot hold these loads: the truss is not in equilibrium.";

// Runs ComputeReactions, then the joint passes, writing the results into the model: Thrust of
// every member solved, H and V of every reaction component found, Solved of every support.
// Returns the output text. When no reactions can balance the loads, the text is
// kSupportsCannotHoldMessage alone, no member is solved and no support is Solved.
std::string Solve(Model& model);

// The same, also telling which members this solve found, by member number (element 0 unused):
// a member that it did not solve keeps the Thrust it had.
std::string Solve(Model& model, std::vector<bool>& solvedMembers);

} // namespace quervale
