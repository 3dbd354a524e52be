// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli report: solves a save file's model and writes its report as a PDF.
#pragma once

#include "Command.h"

namespace quervale {

// Adds `report` to the command line.
Command AddReportCommand(CLI::App& app);

} // namespace quervale
