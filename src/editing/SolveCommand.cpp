// SPDX-License-Identifier: GPL-3.0-or-later
// Solving a model, a copy of it, or the document's, by one rule.
#include "editing/SolveCommand.h"

#include "solver/Solve.h"

namespace quervale {

SolvedModel SolveCommand::Solved(const Model& model) {
    SolvedModel solved{model, Solve(model.truss)};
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
        document.ApplySolveResult(Solve(document.truss()));
    return document.solution()->report;
}

} // namespace quervale
