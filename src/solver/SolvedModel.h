// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of a model with the results of a solve in it, for whatever shows the results outside
// the program: the report, the pictures with forces and the results file.
#pragma once

#include "model/Model.h"
#include "solver/SolveResult.h"

namespace quervale {

struct SolvedModel {
    Model model;        // with the results written in, as the Solve command leaves a model
    SolveResult result; // of model.truss
};

// The model with `current` when it has results that still describe it (they are in the model
// already); otherwise solved as the Solve command does, which leaves a model of fewer than two
// nodes unsolved. The model given is never changed.
SolvedModel SolvedForExport(const Model& model, const SolveResult* current);

} // namespace quervale
