// SPDX-License-Identifier: GPL-3.0-or-later
// The one entry point of the solver: what kind of truss it is, which method solves it, and the
// check every answer passes before it is shown.
#include "solver/Solve.h"

#include "model/NumberText.h"
#include "solver/ComputeReactions.h"
#include "solver/JointBalance.h"
#include "solver/JointSolver.h"
#include "solver/MechanismMode.h"
#include "solver/SolveRemaining.h"
#include "solver/SolverNumbers.h"
#include "solver/StabilityAnalysis.h"
#include "solver/StiffnessSolver.h"
#include "solver/TrussSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace quervale {

namespace {

// EA / L of each bar as the stiffness solver takes it: EA as a share of the largest and L of
// the shortest, so that no stiffness overflows however large or small the co-ordinates and
// EA. The displacements it finds are those of the true stiffness divided by `unit`.
struct ScaledStiffness {
    std::vector<double> stiffness;
    double unit = 1;
    bool usable = true; // every stiffness finite and above zero
};

ScaledStiffness ScaledStiffnessOf(const TrussSystem& system, double defaultEa) {
    const EquilibriumSystem& equations = system.equations();
    const Truss& truss = system.truss();
    ScaledStiffness scaled;
    scaled.stiffness = BarLengths(equations);
    if (scaled.stiffness.empty())
        return scaled;
    std::vector<double> ea(scaled.stiffness.size());
    for (std::size_t bar = 0; bar < ea.size(); ++bar)
        ea[bar] = MemberEa(truss.member(system.MemberOfBar(static_cast<int>(bar))), defaultEa);
    const double largestEa = *std::max_element(ea.begin(), ea.end());
    const double shortest = *std::min_element(scaled.stiffness.begin(), scaled.stiffness.end());
    for (std::size_t bar = 0; bar < ea.size(); ++bar) {
        double& k = scaled.stiffness[bar];
        k = (ea[bar] / largestEa) * (shortest / k);
        scaled.usable = scaled.usable && std::isfinite(k) && k > 0;
    }
    scaled.unit = shortest / largestEa;
    return scaled;
}

SolveResult NotReliable(SolveResult result, Unreliability why, int node = 0) {
    result.state = SolveState::NotReliable;
    result.unreliability = why;
    result.unbalancedNode = node;
    return result;
}

SolveResult Mechanism(const TrussSystem& system, SolveResult result,
                      const StabilityReport& stability) {
    result.state = SolveState::Mechanism;
    result.redundants = stability.redundants;
    for (int joint : stability.movingJoints)
        result.nodesThatCanMove.push_back(system.FirstNodeAt(joint));
    const std::vector<JointPoint> mode = MechanismMode(system.equations(), stability.movingJoints);
    if (!mode.empty())
        for (int joint : stability.movingJoints) {
            const JointPoint& v = mode[static_cast<std::size_t>(joint)];
            result.mode.push_back({system.FirstNodeAt(joint), v.x, v.y});
        }
    return result;
}

// A refusal before any method ran still says how many members and supports are beyond need.
SolveResult Refused(const TrussSystem& system, SolveResult result, SolveState state,
                    Unreliability why = Unreliability::None) {
    result.state = state;
    result.unreliability = why;
    // The rank does not depend on the loads, whose sums may have passed the largest number.
    const EquilibriumSystem& equations = system.equations();
    const EquilibriumSystem unloaded{equations.joints, equations.bars, equations.reactions,
                                     std::vector<JointPoint>(equations.joints.size())};
    result.redundants = AnalyseStability(unloaded).redundants;
    return result;
}

// Why an answer cannot be shown, if it cannot: a joint it leaves out of balance, or a value
// that is not a number.
struct Refusal {
    Unreliability why = Unreliability::None;
    int node = 0;
};

std::optional<Refusal> RefusalOf(const TrussSystem& system, const std::vector<double>& values,
                                 double roundingShare) {
    const JointImbalance imbalance = LargestRelativeImbalance(
        system.equations(), system.directions(), values, roundingShare, system.loadSizes());
    if (!std::isfinite(imbalance.relative))
        return Refusal{Unreliability::NotFinite, 0};
    if (imbalance.relative > kBalanceShare)
        return Refusal{Unreliability::Unbalanced, system.FirstNodeAt(imbalance.joint)};
    return std::nullopt;
}

// Writes in an answer that balances. Members are shown in the order given by `first`, then the
// other bars in table order.
SolveResult Shown(const TrussSystem& system, SolveResult result, const std::vector<double>& values,
                  SolveMethod method, const std::vector<int>& first) {
    result.state = SolveState::Solved;
    result.method = method;
    int order = 0;
    auto show = [&](int bar) {
        MemberResult& member = result.members[system.MemberOfBar(bar)];
        if (member.solved)
            return;
        member.force = values[static_cast<std::size_t>(bar)];
        member.solved = true;
        member.order = ++order;
    };
    for (int bar : first)
        show(bar);
    for (int bar = 0; bar < system.barCount(); ++bar)
        show(bar);

    const EquilibriumSystem& equations = system.equations();
    for (std::size_t r = 0; r < equations.reactions.size(); ++r) {
        SupportResult& support = result.supports[system.SupportOfReaction(static_cast<int>(r))];
        const double value = values[equations.bars.size() + r];
        switch (equations.reactions[r].axis) {
        case ReactionAxis::Horizontal:
            support.H = value;
            support.hFound = true;
            break;
        case ReactionAxis::Vertical:
            support.V = value;
            support.vFound = true;
            break;
        }
    }
    const Truss& truss = system.truss();
    for (int s = 1; s <= truss.supportCount(); ++s) {
        SupportResult& support = result.supports[s];
        support.solved = support.vFound && (support.hFound || !IsHinge(truss.support(s)));
    }
    return result;
}

// Results are stored as they read back from 15 significant digits, so that a save file or a
// copied report gives exactly the stored value; an answer is checked as it will be stored.
// Only the finished answer is rounded: rounding every force the joints find, as they go,
// piles up along the passes to 1e-11 of the largest force.
void RoundAsStored(std::vector<double>& values) {
    for (double& value : values)
        value = FifteenDigitValue(value);
}

// The forces shown are those the passes found: how they found them goes with the result.
SolveResult WithSteps(SolveResult result, const JointPasses& passes) {
    result.jointSteps = passes.steps;
    result.reactionsFromWholeTruss = passes.wholeTrussReactions;
    return result;
}

SolveResult Checked(const TrussSystem& system, SolveResult result, std::vector<double> values,
                    SolveMethod method, const std::vector<int>& first) {
    RoundAsStored(values);
    if (const std::optional<Refusal> refusal = RefusalOf(system, values, kSolveRoundingShare))
        return NotReliable(std::move(result), refusal->why, refusal->node);
    return Shown(system, std::move(result), values, method, first);
}

// A statically determinate truss solved from the equations of the whole truss, none of the
// forces the joints found kept: they met an imbalance, or rounding along them grew.
SolveResult SolveAfresh(const TrussSystem& system, SolveResult result, const JointPasses& passes) {
    const auto unknowns = static_cast<std::size_t>(system.unknownCount());
    std::optional<std::vector<double>> values = SolveRemaining(
        system.equations(), std::vector<double>(unknowns, 0.0), std::vector<bool>(unknowns, false));
    result.jointMessages = passes.messages;
    if (!values)
        return NotReliable(std::move(result), Unreliability::NearMechanism);
    return Checked(system, std::move(result), std::move(*values), SolveMethod::Equilibrium, {});
}

// A statically determinate truss that the joints could not finish. The forces they found are
// kept and the rest solved around them; should that not balance, the whole truss is solved
// afresh. When the joints found every member and only reactions were left (a support on a
// joint without members), the method of joints is what found the forces shown.
SolveResult SolveDeterminate(const TrussSystem& system, SolveResult result,
                             const JointPasses& passes) {
    if (passes.messages.empty()) {
        std::optional<std::vector<double>> values =
            SolveRemaining(system.equations(), passes.values, passes.known);
        if (values) {
            RoundAsStored(*values);
            const bool everyMember = static_cast<int>(passes.barsFound.size()) == system.barCount();
            if (!RefusalOf(system, *values, JointRoundingShare(system.unknownCount())))
                return Shown(system, WithSteps(std::move(result), passes), *values,
                             everyMember ? SolveMethod::Joints : SolveMethod::Equilibrium,
                             passes.barsFound);
        }
    }
    return SolveAfresh(system, std::move(result), passes);
}

// Each node's displacement, that of its joint, and each solved member's elongation from its
// force as shown.
void AddDeformation(const TrussSystem& system, const std::vector<double>& displacements,
                    double defaultEa, SolveResult& result) {
    const Truss& truss = system.truss();
    result.nodes = Table<NodeResult>(truss.nodeCount());
    for (int n = 1; n <= truss.nodeCount(); ++n) {
        const int joint = system.JointOfNode(n);
        if (joint < 0)
            continue;
        const auto row = 2 * static_cast<std::size_t>(joint);
        result.nodes[n] = {displacements[row], displacements[row + 1], true};
    }
    for (int k = 1; k <= truss.memberCount(); ++k) {
        MemberResult& member = result.members[k];
        if (member.solved)
            member.elongation =
                member.force * MemberLength(truss.member(k)) / MemberEa(truss.member(k), defaultEa);
    }
    result.displacementsFound = true;
}

// More unknowns than equations. The stiffness matrix is positive definite exactly when the truss
// cannot move; where its factorisation cannot show that beyond doubt, the exact rank decides,
// and only a truss that can really move is called a mechanism. One that cannot, but whose
// stiffness matrix is too near to singular for the forces to be trusted, is refused.
SolveResult SolveIndeterminate(const TrussSystem& system, SolveResult result,
                               const SolveOptions& options) {
    const EquilibriumSystem& equations = system.equations();
    const ScaledStiffness scaled = ScaledStiffnessOf(system, options.defaultEa);
    if (!scaled.usable)
        return NotReliable(std::move(result), Unreliability::NotFinite);
    const StiffnessSolver solver(equations, scaled.stiffness);
    if (!solver.factorised())
        return Refused(system, std::move(result), SolveState::NotReliable,
                       Unreliability::Unfactorised);
    if (!solver.positiveDefinite() || solver.condition() > StiffnessSolver::kSurelyNonsingular) {
        const StabilityReport stability = AnalyseStability(equations);
        if (stability.kind == Stability::Mechanism)
            return Mechanism(system, std::move(result), stability);
    }
    result.redundants = system.unknownCount() - system.equationCount();
    std::optional<StiffnessSolution> solution = solver.Solve();
    if (!solution)
        return NotReliable(std::move(result), Unreliability::NearMechanism);
    SolveResult shown =
        Checked(system, std::move(result), std::move(solution->values), SolveMethod::Stiffness, {});
    if (options.displacements && shown.state == SolveState::Solved) {
        for (double& u : solution->displacements)
            u *= scaled.unit;
        AddDeformation(system, solution->displacements, options.defaultEa, shown);
    }
    return shown;
}

// The displacements of a statically determinate truss, whose forces came without them; none
// when its stiffness is too near to singular to be trusted.
std::optional<std::vector<double>> DeterminateDisplacements(const TrussSystem& system,
                                                            const SolveOptions& options) {
    const ScaledStiffness scaled = ScaledStiffnessOf(system, options.defaultEa);
    if (!scaled.usable)
        return std::nullopt;
    std::optional<StiffnessSolution> solution =
        StiffnessSolver(system.equations(), scaled.stiffness).Solve();
    if (!solution)
        return std::nullopt;
    for (double& u : solution->displacements)
        u *= scaled.unit;
    return std::move(solution->displacements);
}

// The state and the forces by whichever method the truss takes; the stiffness method adds the
// displacements it found when they are asked for.
SolveResult Forces(const TrussSystem& system, SolveResult result, const SolveOptions& options) {
    if (!result.loadFaults.empty())
        return Refused(system, std::move(result), SolveState::CannotHold);
    const WholeTrussReactions whole = ComputeReactions(system);
    switch (whole.outcome) {
    case WholeTrussReactions::Outcome::Held:
        break;
    case WholeTrussReactions::Outcome::CannotHold:
        return Refused(system, std::move(result), SolveState::CannotHold);
    case WholeTrussReactions::Outcome::TooLarge:
        return Refused(system, std::move(result), SolveState::NotReliable,
                       Unreliability::NotFinite);
    }

    // Fewer unknowns than equations: a mechanism by counting alone, but which nodes move takes
    // the rank.
    if (system.unknownCount() < system.equationCount())
        return Mechanism(system, std::move(result), AnalyseStability(system.equations()));

    JointPasses passes = JointSolver(system, whole).SolveJoints();
    const bool complete =
        std::all_of(passes.known.begin(), passes.known.end(), [](bool known) { return known; });
    if (complete && passes.messages.empty() && system.unknownCount() == system.equationCount()) {
        // The passes solved a square system one unknown or pair at a time: it is determinate
        // and stable, and no factorisation is needed unless rounding along the passes grew.
        result.redundants = 0;
        RoundAsStored(passes.values);
        if (!RefusalOf(system, passes.values, JointRoundingShare(system.unknownCount())))
            return Shown(system, WithSteps(std::move(result), passes), passes.values,
                         SolveMethod::Joints, passes.barsFound);
        return SolveAfresh(system, std::move(result), passes);
    }

    if (system.unknownCount() > system.equationCount())
        return SolveIndeterminate(system, std::move(result), options);
    const StabilityReport stability = AnalyseStability(system.equations());
    if (stability.kind == Stability::Mechanism)
        return Mechanism(system, std::move(result), stability);
    result.redundants = 0;
    return SolveDeterminate(system, std::move(result), passes);
}

} // namespace

SolveResult Solve(const Truss& truss, const SolveOptions& options) {
    assert(std::isfinite(options.defaultEa) && options.defaultEa > 0);
    SolveResult result;
    const TrussSystem system(truss, result);
    result.jointCount = static_cast<int>(system.equations().joints.size());
    result = Forces(system, std::move(result), options);
    if (!options.displacements || result.state != SolveState::Solved || result.displacementsFound)
        return result;
    if (const std::optional<std::vector<double>> displacements =
            DeterminateDisplacements(system, options))
        AddDeformation(system, *displacements, options.defaultEa, result);
    return result;
}

void ApplySolveResult(const SolveResult& result, Truss& truss) {
    for (int k = 1; k <= truss.memberCount(); ++k)
        if (result.members[k].solved)
            truss.member(k).Thrust = result.members[k].force;
    for (int s = 1; s <= truss.supportCount(); ++s) {
        const SupportResult& found = result.supports[s];
        Support& support = truss.support(s);
        if (found.hFound)
            support.H = found.H;
        if (found.vFound)
            support.V = found.V;
        support.Solved = found.solved;
    }
}

} // namespace quervale
