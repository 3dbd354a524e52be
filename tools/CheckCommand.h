// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli check: reads a save file and prints a one-line summary of its model.
#pragma once

#include "Command.h"

namespace quervale {

// Adds `check` to the command line.
Command AddCheckCommand(CLI::App& app);

} // namespace quervale
