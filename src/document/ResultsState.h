// SPDX-License-Identifier: GPL-3.0-or-later
// The last results a document has and whether they hold for its model, which its steps swap.
#pragma once

#include "document/Solution.h"

#include <memory>

namespace quervale {

struct ResultsState {
    std::shared_ptr<const Solution> solution; // null before any solve, and after Clear or Load
    // The model is the one they were found for: no change of the truss since, or undone to it.
    bool current = false;
};

} // namespace quervale
