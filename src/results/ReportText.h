// SPDX-License-Identifier: GPL-3.0-or-later
// The report built from what a solve found, and the words and names it uses.
#pragma once

#include "model/AnalysisSettings.h"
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

// The report. Solved: the member lines in the order of MemberResult::order (for the method of
// joints the order found), after a first line for a statically indeterminate truss and before
// kRemainingNote when the equilibrium of the whole truss finished the work. Otherwise a first
// line says why nothing is solved. Then a line for every member and support left unsolved,
// with the reason where one of them cannot take part. When no supports can hold the loads, the
// report is kSupportsCannotHoldMessage and the reasons alone. Lines end in CR LF, but for the
// last line of kSupportsCannotHoldMessage alone.
std::string ReportText(const SolveResult& result, const Truss& truss);
// The same, after a first line naming the settings' units ("Forces in kN, lengths in m.") when
// they name any.
std::string ReportText(const SolveResult& result, const Truss& truss,
                       const AnalysisSettings& settings);

// The name a member goes by in the report and the JSON: the first node at each of its ends, in
// ascending order ("12", "33" for both ends at node 3, "2" when one end is at no node), or its
// table number after # ("#5") when neither end is at a node.
std::string MemberName(const SolveResult& result, int member);

// Why a member or a support could not take part, as the report words it after "not solved":
// ": its ends are at no node"; empty for none.
std::string_view FaultReason(MemberFault fault);
std::string_view FaultReason(SupportFault fault);

} // namespace quervale
