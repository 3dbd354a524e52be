// SPDX-License-Identifier: GPL-3.0-or-later
// Solve: the state of the truss and its forces and reactions, as data; the report text built
// from it; and the results written into a truss.
#pragma once

#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <string>
#include <string_view>

namespace quervale {

inline constexpr const char* kSupportsCannotHoldMessage =
    "The supports cannot hold these loads: the truss is not in equilibrium.";
inline constexpr const char* kMechanismMessage = "The truss can move: it is a mechanism.";
inline constexpr const char* kRemainingNote =
    "Note: the method of joints stops at this truss; the other forces come from the "
    "equilibrium of the whole truss.";

// Decides before anything is shown. Loads the truss cannot carry, or loads no supports can
// hold, leave it CannotHold. Fewer members and reaction components than joint equations, or an
// exact rank below them (the truss as read can move), make it a Mechanism. Otherwise the method
// of joints runs; what it cannot reach comes from the equilibrium of the whole truss when the
// truss is statically determinate, and every force from the stiffness method when it is
// indeterminate. A truss that cannot move but is too near to a mechanism for its forces to be
// trusted, and an answer that does not balance every joint to kBalanceShare, are NotReliable
// and show nothing. The truss is only read.
SolveResult Solve(const Truss& truss);

// The report. Solved: the member lines in the order of MemberResult::order (for the method of
// joints the order found), after a first line for a statically indeterminate truss and before
// kRemainingNote when the equilibrium of the whole truss finished the work. Otherwise a first
// line says why nothing is solved. Then a line for every member and support left unsolved,
// with the reason where one of them cannot take part. When no supports can hold the loads, the
// report is kSupportsCannotHoldMessage and the reasons alone. Lines end in CR LF, but for the
// last line of kSupportsCannotHoldMessage alone.
std::string ReportText(const SolveResult& result, const Truss& truss);

// The name a member goes by in the report and the JSON: the model's one rule (model/MemberName.h)
// for the first nodes at its ends as the solve found them.
std::string MemberName(const SolveResult& result, int member);

// Why a member or a support could not take part, as the report words it after "not solved":
// ": its ends are at no node"; empty for none.
std::string_view FaultReason(MemberFault fault);
std::string_view FaultReason(SupportFault fault);

// Writes Thrust of every member solved, H and V of every reaction component found, and Solved
// of every support; members not solved keep the Thrust they had.
void ApplySolveResult(const SolveResult& result, Truss& truss);

} // namespace quervale
