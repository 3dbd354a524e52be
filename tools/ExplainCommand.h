// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli explain: how the solve found every force, as a teacher would show it.
#pragma once

#include "Command.h"

namespace quervale {

Command AddExplainCommand(CLI::App& app);

} // namespace quervale
