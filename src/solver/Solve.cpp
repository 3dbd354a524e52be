// The one entry point of the solver, shared by the Solve command and quervale-cli solve.
#include "solver/Solve.h"

#include "solver/ComputeReactions.h"
#include "solver/JointSolver.h"

#include <optional>
#include <utility>

namespace quervale {

std::string Solve(Model& model) {
    std::vector<bool> solvedMembers;
    return Solve(model, solvedMembers);
}

std::string Solve(Model& model, std::vector<bool>& solvedMembers) {
    solvedMembers.assign(static_cast<std::size_t>(model.memberCount()) + 1, false);
    // Values of an earlier solve stay in the model, but only this solve may call them solved.
    for (int s = 1; s <= model.supportCount(); ++s)
        model.support(s).Solved = false;
    std::optional<OpenReactions> open = ComputeReactions(model);
    if (!open)
        return kSupportsCannotHoldMessage;
    JointSolver joints(model, std::move(*open));
    std::string report = joints.SolveJoints();
    solvedMembers = joints.solvedMembers();
    return report;
}

} // namespace quervale
