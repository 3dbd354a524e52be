// SPDX-License-Identifier: GPL-3.0-or-later
// Solving a model, a copy of it, or the document's, by one rule.
#include "editing/SolveCommand.h"

#include "solver/Solve.h"

namespace quervale {

namespace {

// Everything that shows results shows the displacements too, so every solve finds them.
SolveResult SolvedWithDisplacements(const Model& model) {
    return Solve(model.truss, {.defaultEa = model.settings.defaultEa, .displacements = true});
}

} // namespace

SolvedModel SolveCommand::Solved(const Model& model) {
    SolvedModel solved{model, SolvedWithDisplacements(model)};
    ApplySolveResult(solved.result, solved.model.truss);
    return solved;
}

SolvedModel SolveCommand::ForExport(const Model& model, const SolveResult* current) {
    if (current != nullptr)
        return {model, *current};
    return Solved(model);
}

std::string SolveCommand::Run(Document& document) {
    if (!document.resultsCurrent())
        document.ApplySolveResult(SolvedWithDisplacements(document.model()));
    return document.solution()->report;
}

} // namespace quervale
