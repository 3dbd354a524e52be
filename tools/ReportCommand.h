// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli report: solves a save file's model and writes its report as a PDF.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quervale {

int ReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace quervale
