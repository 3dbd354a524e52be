// SPDX-License-Identifier: GPL-3.0-or-later
// The results of a solve as a CSV file that spreadsheet programs open as it is.
#pragma once

#include "model/AnalysisSettings.h"
#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <string>

namespace quervale {

// RFC 4180: CR LF after every record, a field holding a comma, a quote or a line end quoted,
// quotes doubled, "." decimals whatever the locale. Three tables, one after the other with an
// empty line between: a header and a record per member (Member, Node i, Node j, Length, Force,
// State, Elongation), per support (Support, Node, Kind, H, V, State) and per node (Node, x, y,
// dx, dy). Forces are rounded to three decimals as the report shows them, displacements and
// elongations to six significant digits; a value not found is an empty field. A text that a
// spreadsheet would take for a formula (one that starts with "=", "+", "-",
// "@", a tab or a CR, and is not a number) gets a leading "'", so it shows as the text it is.
// The settings' units follow the headers of the columns they measure ("Force (kN)").
std::string ResultsCsv(const Truss& truss, const SolveResult& result,
                       const AnalysisSettings& settings = {});

// One field as RFC 4180 writes it, a text that looks like a formula led by "'".
std::string CsvField(const std::string& text);

} // namespace quervale
