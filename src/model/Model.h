// SPDX-License-Identifier: GPL-3.0-or-later
// A truss with the view it is drawn in and its settings: everything a save file holds.
#pragma once

#include "model/AnalysisSettings.h"
#include "model/Truss.h"
#include "model/View.h"

namespace quervale {

struct Model {
    Truss truss;
    View view;
    AnalysisSettings settings{}; // braced, so that {truss, view} still says all it means
};

} // namespace quervale
