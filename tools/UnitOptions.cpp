// SPDX-License-Identifier: GPL-3.0-or-later
// The unit options, checked by the rule the save file's units follow.
#include "UnitOptions.h"

#include "model/SettingValues.h"

#include <CLI/CLI.hpp>

namespace quervale {

// Both options share one validator. UnitTextRefusal gives the reason a unit is refused, or nothing
// when it is accepted, and an empty return string tells CLI11 the text passed.
void AddUnitOptions(CLI::App& command, UnitOptions& units) {
    const CLI::Validator unitText(
        [](std::string& text) {
            std::optional<std::string> refusal = UnitTextRefusal(text);
            return refusal ? "the unit " + *refusal : std::string();
        },
        "", "unit");
    command
        .add_option("--force-unit", units.force,
                    "label forces with this unit (such as kN) for this run; numbers are never "
                    "converted")
        ->type_name("UNIT")
        ->check(unitText);
    command
        .add_option("--length-unit", units.length,
                    "label lengths with this unit (such as m) for this run")
        ->type_name("UNIT")
        ->check(unitText);
}

// Only units given on the line replace the model's; an absent option leaves the file's unit as it
// was.
void ApplyUnits(const UnitOptions& units, Model& model) {
    if (units.force)
        model.settings.forceUnit = *units.force;
    if (units.length)
        model.settings.lengthUnit = *units.length;
}

} // namespace quervale
