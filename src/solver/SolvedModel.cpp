// SPDX-License-Identifier: GPL-3.0-or-later
// Solving a copy of a model, unless its results are current.
#include "solver/SolvedModel.h"

#include "solver/Solve.h"

namespace quervale {

SolvedModel SolvedForExport(const Model& model, const SolveResult* current) {
    SolvedModel solved{model, {}};
    if (current != nullptr) {
        solved.result = *current;
    } else if (model.truss.nodeCount() >= 2) {
        solved.result = Solve(model.truss);
        ApplySolveResult(solved.result, solved.model.truss);
    } else {
        solved.result.members = Table<MemberResult>(model.truss.memberCount());
        solved.result.supports = Table<SupportResult>(model.truss.supportCount());
    }
    return solved;
}

} // namespace quervale
