// Solve: the support reactions, then the member forces, as data; the report text built from it;
// and the results written into a truss.
#pragma once

#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <string>

namespace quervale {

inline constexpr const char* kSupportsCannotHoldMessage =
    "The supports cannot hold these loads: the truss is not in equilibrium.";

// ComputeReactions, then the joint passes. The truss is only read.
SolveResult Solve(const Truss& truss);

// The report: one line per member found, in the order found, the message of each joint that
// cannot balance, then a line for every member and every support left unsolved; or
// kSupportsCannotHoldMessage alone. Lines end in CR LF; the text after a joint's message
// starts on a line of its own.
std::string ReportText(const SolveResult& result, const Truss& truss);

// Writes Thrust of every member solved, H and V of every reaction component found, and Solved
// of every support; members not solved keep the Thrust they had.
void ApplySolveResult(const SolveResult& result, Truss& truss);

} // namespace quervale
