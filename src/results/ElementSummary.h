// SPDX-License-Identifier: GPL-3.0-or-later
// One line naming an element and what the last solve found for it, for the status bar.
#pragma once

#include "model/ElementKind.h"
#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <string>

namespace quervale {

// What the results say of the element, and whether they still hold.
struct ElementFindings {
    const MemberResult* member = nullptr; // the member's result, when there is one to show
    bool stale = false;                   // found for an earlier state of the truss
};

// "Member 13 (node 1 – node 3): −7.071, compression", "Node 3 at (4, 5)",
// "Force 2: 10 at 270° at (4, 5)", "Support 1, hinge: H = 0, V = −5"; results found for an
// earlier truss end in "(out of date)". Kind words are the file's, shown as they stand.
std::string ElementSummary(const Truss& truss, ElementKind kind, int number,
                           const ElementFindings& findings);

} // namespace quervale
