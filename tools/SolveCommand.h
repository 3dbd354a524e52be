// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli solve: solves a save file's model as the Solve command does and prints the report.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quervale {

int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace quervale
