// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli check: reads a save file and prints a one-line summary of its model.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quervale {

int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace quervale
