// SPDX-License-Identifier: GPL-3.0-or-later
// What a model says beyond its elements: the default stiffness, the unit names and keys kept.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quervale {

// Held in a save file's trailing section, which is written only when something here differs
// from a new model's, so that a model using none of it saves as it always did.
struct AnalysisSettings {
    double defaultEa = 1;   // EA of every member that does not give its own
    std::string forceUnit;  // free text such as "kN"; a label only, numbers are never converted
    std::string lengthUnit; // likewise, such as "m"
    // Keys of the trailing section this program does not know, with their values, in the
    // order read, so that a file from a newer program keeps them when saved here.
    std::vector<std::pair<std::string, std::string>> otherKeys;

    bool operator==(const AnalysisSettings&) const = default;
};

} // namespace quervale
