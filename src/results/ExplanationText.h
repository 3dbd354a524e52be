// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation of a solve as text to read.
#pragma once

#include "results/Explanation.h"

#include <string>

namespace quervale {

// Sections in turn: reactions, the method of joints step by step, how the rest was found,
// members that carry nothing, the count of the truss, and a mechanism's nodes, mode, causes and
// fixes. result is the one the explanation was made from. Lines end in CR LF.
std::string ExplanationText(const Explanation& explanation, const SolveResult& result);

// One step as lines: its title, its two equations and what they give.
std::vector<std::string> StepLines(const ExplainedStep& step, int number);

} // namespace quervale
