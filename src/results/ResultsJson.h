// SPDX-License-Identifier: GPL-3.0-or-later
// What a solve found, as JSON for scripts: every value at full precision.
#pragma once

#include "model/AnalysisSettings.h"
#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <string>
#include <string_view>

namespace quervale {

// One object, its keys in lower camelCase: the state and method, redundants, the nodes that
// can move, a record per member and per support, and the report. quervale-cli's `solve --help`
// and the README explain each key; tests hold both to what this writes. A value the solve did
// not find is null, as is a number with no finite value; every number reads back as exactly
// the double the solve found. Text that is not UTF-8 has its bad bytes replaced by U+FFFD.
// Ends with a line feed. The last key, units, names the settings' force and length units, ""
// for none, so that a script finds it in every file.
std::string ResultsJson(const Truss& truss, const SolveResult& result, const std::string& report,
                        const AnalysisSettings& settings = {});

// The words of the JSON for a state and a method: "solved", "joints".
std::string_view StateWord(SolveState state);
std::string_view MethodWord(SolveMethod method);

} // namespace quervale
