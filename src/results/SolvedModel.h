// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of a model with the results of a solve in it, for whatever shows the results outside
// the program: the report, the pictures with forces and the results file.
#pragma once

#include "model/Model.h"
#include "solver/SolveResult.h"

namespace quervale {

// The Solve command makes one (editing/SolveCommand.h); the results layer and the windows only
// read it.
struct SolvedModel {
    Model model;        // with the results written in, as the Solve command leaves a model
    SolveResult result; // of model.truss
};

} // namespace quervale
