// SPDX-License-Identifier: GPL-3.0-or-later
// The Solve command: the one rule for solving a model, for the window's F6, every quervale-cli
// command and every export.
#pragma once

#include "document/Document.h"
#include "model/Model.h"
#include "results/SolvedModel.h"
#include "solver/SolveResult.h"

#include <string>

namespace quervale {

// Every model is solved, however few its nodes: a lone node on a hinge under a load has its
// reactions, a model with a load at no node is told so, and an empty model has an empty
// report. Whatever solves a model goes through here, so the window, the tool and the exports
// never disagree about what a model's results are.
class SolveCommand {
public:
    // A copy of the model with the results written in, as Run leaves the document's model.
    static SolvedModel Solved(const Model& model);
    // The model with `current` when that still describes it (its results are in the model
    // already), otherwise Solved(model). The model given is never changed.
    static SolvedModel ForExport(const Model& model, const SolveResult* current);
    // F6: solves the document's model and writes the results in (see
    // Document::ApplySolveResult for when that is a step of its history); returns the report
    // (lines end in CR LF). Results that are current are not found again.
    static std::string Run(Document& document);
};

} // namespace quervale
