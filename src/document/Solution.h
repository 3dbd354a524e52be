// SPDX-License-Identifier: GPL-3.0-or-later
// The results of one solve with their report, as the document and the steps of its history
// share them.
#pragma once

#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <string>

namespace quervale {

// Never changed once made: a step that keeps one shares it with the document.
struct Solution {
    SolveResult result;
    std::string report; // lines end in CR LF
    // The truss they were found for, results written in: once it has changed, they can be
    // shown only on the members that are still where they were.
    Truss truss;
};

} // namespace quervale
