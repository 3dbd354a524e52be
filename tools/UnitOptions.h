// SPDX-License-Identifier: GPL-3.0-or-later
// --force-unit and --length-unit: the units a model's results are labelled with, for one run.
#pragma once

#include "model/Model.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace quervale {

struct UnitOptions {
    std::optional<std::string> force;
    std::optional<std::string> length;
};

// Adds both options to the command. A unit that a save file could not hold is refused as the
// command line is read, saying why.
void AddUnitOptions(CLI::App& command, UnitOptions& units);

// Puts the units given into the model, in place of its file's; the file is not changed.
void ApplyUnits(const UnitOptions& units, Model& model);

} // namespace quervale
