// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli solve: solves a save file's model as the Solve command does and prints the report.
#pragma once

#include "Command.h"

namespace quervale {

// Adds `solve` to the command line.
Command AddSolveCommand(CLI::App& app);

} // namespace quervale
