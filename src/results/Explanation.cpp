// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation of a solve, read from the equations the solver set up and the steps it took.
#include "results/Explanation.h"

#include "model/Geometry.h"
#include "model/NumberText.h"
#include "results/MechanismDiagnosis.h"
#include "results/ZeroForceRules.h"
#include "solver/EquilibriumSystem.h"
#include "solver/TrussSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace quervale {

namespace {

// Every number in the explanation goes through this three-decimal text. The tests against "0", "1"
// and "-1" below compare this text, so a coefficient of 0.0001 is dropped like an exact zero.
std::string Shown(double value) {
    return RoundedNumberText(value, 3);
}

// A value as a term of a sum: in brackets when it has a sign of its own.
std::string Term(double value) {
    const std::string text = Shown(value);
    // This assumes a non-empty text: -5 gives "(-5)", so that "a + (-5)" never reads as "a + -5".
    return text.front() == '-' ? "(" + text + ")" : text;
}

// coefficient · what, with a coefficient of 1 or -1 left as a sign.
std::string Product(double coefficient, const std::string& what) {
    // With c = -0.707 and what = "N1-2" the result is "-0.707·N1-2". A coefficient whose text is
    // "1" or "-1" keeps only its sign.
    const std::string c = Shown(coefficient);
    if (c == "1")
        return what;
    if (c == "-1")
        return "-" + what;
    return c + "·" + what;
}

// Terms added up, "0" for none: "a - b + c = 0", a term with a sign of its own subtracted.
std::string Sum(const std::vector<std::string>& terms) {
    // For the terms "N1-2", "-0.707·N2-3" and "10" this gives "N1-2 - 0.707·N2-3 + 10 = 0". The
    // first term keeps its own sign, and later ones are joined by " - " or " + ".
    if (terms.empty())
        return "0 = 0";
    std::string text;
    for (const std::string& term : terms) {
        if (text.empty())
            text = term;
        else if (term.front() == '-')
            text += " - " + term.substr(1);
        else
            text += " + " + term;
    }
    return text + " = 0";
}

std::string SenseLetter(double force) {
    switch (SenseOf(force)) {
    case ForceSense::None:
        return "(no force)";
    case ForceSense::Tension:
        return "(T)";
    case ForceSense::Compression:
        return "(C)";
    }
    // Reached only for a value outside the three senses.
    return "";
}

// The symbols of the unknowns: a member's force by the nodes at its ends, a reaction by its
// support's number.
class Symbols {
public:
    // Both references are kept, so the system and the result must outlive the Symbols.
    Symbols(const TrussSystem& system, const SolveResult& result)
        : system_(system), result_(result) {}

    // The lower node number comes first, so a bar reads "N1-3" whichever end is its first joint.
    std::string Bar(int bar) const {
        const MemberResult& m = result_.members[system_.MemberOfBar(bar)];
        return "N" + GeneralNumberText(std::min(m.node1, m.node2)) + "-" +
               GeneralNumberText(std::max(m.node1, m.node2));
    }

    std::string Reaction(int reaction) const {
        const ReactionComponent& component =
            system_.equations().reactions[static_cast<std::size_t>(reaction)];
        // For example, the vertical component at support 2 reads "V2".
        return (component.axis == ReactionAxis::Horizontal ? "H" : "V") +
               GeneralNumberText(system_.SupportOfReaction(reaction));
    }

    // The value a reaction component was found to have; only for components found.
    double ReactionValue(int reaction) const {
        const SupportResult& s = result_.supports[system_.SupportOfReaction(reaction)];
        return system_.equations().reactions[static_cast<std::size_t>(reaction)].axis ==
                       ReactionAxis::Horizontal
                   ? s.H
                   : s.V;
    }

    bool ReactionFound(int reaction) const {
        const SupportResult& s = result_.supports[system_.SupportOfReaction(reaction)];
        return system_.equations().reactions[static_cast<std::size_t>(reaction)].axis ==
                       ReactionAxis::Horizontal
                   ? s.hFound
                   : s.vFound;
    }

private:
    const TrussSystem& system_;
    const SolveResult& result_;
};

// The force a reaction component puts on its joint: a horizontal one along +x, a vertical one
// positive downward.
Vector2 ReactionDirection(ReactionAxis axis) {
    return axis == ReactionAxis::Horizontal ? Vector2{1, 0} : Vector2{0, -1};
}

// This writes the three whole-truss equations, once with symbols and, when every component was
// found, once with the values. Then it writes one line per support that has no fault.
void ExplainReactions(const TrussSystem& system, const SolveResult& result, const Symbols& symbols,
                      Explanation& out) {
    const EquilibriumSystem& equations = system.equations();
    const Truss& truss = system.truss();
    if (equations.reactions.empty())
        return;
    // Moments about a hinge leave both its components out of that equation.
    std::size_t pivot = 0;
    // The first hinge found is the pivot. With no hinge, pivot stays 0 and moments are taken about
    // the first component's joint.
    for (std::size_t r = 0; r < equations.reactions.size(); ++r) {
        if (IsHinge(truss.support(system.SupportOfReaction(static_cast<int>(r))))) {
            pivot = r;
            break;
        }
    }
    const int pivotJoint = equations.reactions[pivot].joint;
    const JointPoint about = equations.joints[static_cast<std::size_t>(pivotJoint)];
    out.about = "node " + GeneralNumberText(system.FirstNodeAt(pivotJoint));

    // The flags are indexed by force number from 1, hence the extra slot. Loads with a fault are
    // left out of every sum.
    std::vector<bool> faulty(static_cast<std::size_t>(truss.forceCount()) + 1, false);
    for (const LoadFault& fault : result.loadFaults)
        faulty[static_cast<std::size_t>(fault.force)] = true;

    struct Equation {
        std::string name;
        std::vector<std::string> symbolic;
        std::vector<std::string> numeric;
    };
    std::array<Equation, 3> sums{Equation{"ΣFx = 0: ", {}, {}}, Equation{"ΣFy = 0: ", {}, {}},
                                 Equation{"ΣM about " + out.about + " = 0: ", {}, {}}};
    bool everyFound = true;
    for (std::size_t r = 0; r < equations.reactions.size(); ++r) {
        const ReactionComponent& component = equations.reactions[r];
        const Vector2 d = ReactionDirection(component.axis);
        const JointPoint& at = equations.joints[static_cast<std::size_t>(component.joint)];
        // This is the moment of a unit component about the pivot. A horizontal one at (0, 3) with
        // the pivot at (0, 0) gives 0·0 - 3·1 = -3. A vertical one at (5, 0) gives 5·(-1) - 0 =
        // -5.
        const double arm = (at.x - about.x) * d.y - (at.y - about.y) * d.x;
        const std::array<double, 3> coefficients{d.x, d.y, arm};
        const std::string symbol = symbols.Reaction(static_cast<int>(r));
        const bool found = symbols.ReactionFound(static_cast<int>(r));
        everyFound = everyFound && found;
        // An unfound component counts as 0 here. Its numeric lines are printed only when
        // everyFound holds, so that 0 never shows.
        const double value = found ? symbols.ReactionValue(static_cast<int>(r)) : 0;
        for (std::size_t e = 0; e < 3; ++e) {
            // The pivot's own components have an arm of 0, so they drop out of the moment equation
            // here.
            if (Shown(coefficients[e]) == "0")
                continue;
            sums[e].symbolic.push_back(Product(coefficients[e], symbol));
            sums[e].numeric.push_back(Product(coefficients[e], Term(value)));
        }
    }
    for (int f = 1; f <= truss.forceCount(); ++f) {
        if (faulty[static_cast<std::size_t>(f)])
            continue;
        const Force& force = truss.force(f);
        const Vector2 load = ForceComponents(force);
        const std::array<double, 3> parts{
            load.x, load.y, (force.X - about.x) * load.y - (force.Y - about.y) * load.x};
        for (std::size_t e = 0; e < 3; ++e) {
            if (Shown(parts[e]) == "0")
                continue;
            sums[e].symbolic.push_back(Shown(parts[e]));
            sums[e].numeric.push_back(Shown(parts[e]));
        }
    }
    for (const Equation& equation : sums)
        out.reactionEquations.push_back(equation.name + Sum(equation.symbolic));
    if (everyFound)
        for (const Equation& equation : sums)
            out.reactionEquations.push_back("With the values found: " + Sum(equation.numeric));

    for (int s = 1; s <= truss.supportCount(); ++s) {
        const SupportResult& found = result.supports[s];
        // Faulted supports are left out. A roller's line has no H.
        if (found.fault != SupportFault::None)
            continue;
        const Support& support = truss.support(s);
        std::string line = "Support " + GeneralNumberText(s) + " (" +
                           (IsHinge(support) ? "hinge" : "roller") + " at node " +
                           GeneralNumberText(truss.FindNode(support.point())) + "): ";
        if (IsHinge(support))
            line += "H = " + (found.hFound ? Shown(found.H) : std::string("not found")) + ", ";
        line += "V = " + (found.vFound ? Shown(found.V) : std::string("not found"));
        out.reactions.push_back(std::move(line));
    }
}

// The joints in the order the method of joints took them, each with its two equations.
void ExplainSteps(const TrussSystem& system, const SolveResult& result, const Symbols& symbols,
                  std::vector<bool>& known, Explanation& out) {
    const EquilibriumSystem& equations = system.equations();
    const int bars = system.barCount();
    // Steps are read in the order the solver took them. known carries what earlier steps found
    // into later ones.
    for (const JointStep& step : result.jointSteps) {
        const int joint = system.JointOfNode(step.node);
        ExplainedStep explained;
        explained.joint = system.FirstNodeAt(joint);
        std::vector<std::string> xTerms;
        std::vector<std::string> yTerms;
        auto add = [&](Vector2 d, const std::string& what) {
            if (Shown(d.x) != "0")
                xTerms.push_back(Product(d.x, what));
            if (Shown(d.y) != "0")
                yTerms.push_back(Product(d.y, what));
        };
        auto isUnknown = [&](int index) {
            return std::find(step.unknowns.begin(), step.unknowns.end(), index) !=
                   step.unknowns.end();
        };
        for (int b : system.BarsAt(joint)) {
            const JointPoint& d = system.directions()[static_cast<std::size_t>(b)];
            // Each stored direction points from the bar's joint1. It is reversed at the other end,
            // so the bar's force enters each joint's sums as pointing away from that joint along
            // the bar.
            const bool outward = equations.bars[static_cast<std::size_t>(b)].joint1 == joint;
            const Vector2 direction = outward ? Vector2{d.x, d.y} : Vector2{-d.x, -d.y};
            const int member = system.MemberOfBar(b);
            // This step's unknowns appear as symbols, and earlier finds appear as bracketed
            // values. A bar that is neither is not added to the sums.
            if (isUnknown(b))
                add(direction, symbols.Bar(b));
            else if (known[static_cast<std::size_t>(b)])
                add(direction, Term(result.members[member].force));
        }
        for (int r : system.ReactionsAt(joint)) {
            // Reactions are numbered after the bars among the unknowns. With 7 bars, reaction 2 is
            // unknown 9.
            const int index = bars + r;
            const Vector2 direction =
                ReactionDirection(equations.reactions[static_cast<std::size_t>(r)].axis);
            if (isUnknown(index))
                add(direction, symbols.Reaction(r));
            else if (known[static_cast<std::size_t>(index)])
                add(direction, Term(symbols.ReactionValue(r)));
        }
        // Loads are summed per joint. A zero-looking component is left out, so a joint without a
        // load adds no number.
        const JointPoint& load = equations.loads[static_cast<std::size_t>(joint)];
        if (Shown(load.x) != "0")
            xTerms.push_back(Shown(load.x));
        if (Shown(load.y) != "0")
            yTerms.push_back(Shown(load.y));
        explained.equations = {"ΣFx = 0: " + Sum(xTerms), "ΣFy = 0: " + Sum(yTerms)};
        // The unknowns are marked known only after the equations are written, so they appear as
        // symbols in this step and as values in the steps after it.
        for (int index : step.unknowns) {
            known[static_cast<std::size_t>(index)] = true;
            if (index < bars) {
                const int member = system.MemberOfBar(index);
                const double force = result.members[member].force;
                explained.members.push_back(member);
                explained.forces.push_back(force);
                explained.unknowns.push_back(symbols.Bar(index));
                explained.results.push_back(symbols.Bar(index) + " = " + Shown(force) + " " +
                                            SenseLetter(force));
            } else {
                explained.unknowns.push_back(symbols.Reaction(index - bars));
                explained.results.push_back(symbols.Reaction(index - bars) + " = " +
                                            Shown(symbols.ReactionValue(index - bars)));
            }
        }
        out.steps.push_back(std::move(explained));
    }
}

// Why the joints stopped: what the joints still open have in common.
std::string StallReason(const TrussSystem& system, const std::vector<bool>& known) {
    // For each joint this collects the directions of the bars and reaction components still
    // unknown. It then reports the pattern they share, or an empty text when nothing is open.
    const EquilibriumSystem& equations = system.equations();
    const int bars = system.barCount();
    bool anyOpen = false;
    bool everyThreeOrMore = true;
    int parallelAt = 0;
    for (int joint = 0; joint < static_cast<int>(equations.joints.size()); ++joint) {
        std::vector<Vector2> open;
        for (int b : system.BarsAt(joint))
            if (!known[static_cast<std::size_t>(b)]) {
                const JointPoint& d = system.directions()[static_cast<std::size_t>(b)];
                open.push_back({d.x, d.y});
            }
        for (int r : system.ReactionsAt(joint))
            if (!known[static_cast<std::size_t>(bars + r)])
                open.push_back(
                    ReactionDirection(equations.reactions[static_cast<std::size_t>(r)].axis));
        if (open.empty())
            continue;
        anyOpen = true;
        if (open.size() < 3)
            everyThreeOrMore = false;
        // A cross product below 1e-9 means the two open directions are parallel. parallelAt set to
        // 0 means none has been found yet, so the first such joint is kept.
        if (open.size() == 2 && parallelAt == 0 &&
            std::abs(open[0].x * open[1].y - open[0].y * open[1].x) < 1e-9)
            parallelAt = system.FirstNodeAt(joint);
    }
    if (!anyOpen)
        return "";
    if (everyThreeOrMore)
        return "every remaining joint has three or more unknowns, and a joint gives only two "
               "equations";
    if (parallelAt != 0)
        return "at node " + GeneralNumberText(parallelAt) +
               " the two unknowns lie in one line, so its equations cannot split the force "
               "between them, and every other remaining joint has three or more unknowns";
    return "no remaining joint has two unknowns its two equations can find";
}

void ExplainRest(const TrussSystem& system, const SolveResult& result,
                 const std::vector<bool>& known, Explanation& out) {
    // Only a solved result gets a rest. Its members are the bars no joint step or whole-truss
    // reaction marked known, sorted by number.
    if (result.state != SolveState::Solved)
        return;
    std::vector<int> members;
    for (int b = 0; b < system.barCount(); ++b)
        if (!known[static_cast<std::size_t>(b)])
            members.push_back(system.MemberOfBar(b));
    std::sort(members.begin(), members.end());
    switch (result.method) {
    case SolveMethod::None:
    case SolveMethod::Joints:
        return;
    case SolveMethod::Equilibrium:
        // With no joint steps and no reactions from the whole truss, everything was solved at
        // once. A joint message in that case means the stall came from a joint that failed to
        // balance.
        if (result.jointSteps.empty() && result.reactionsFromWholeTruss.empty()) {
            out.stall = result.jointMessages.empty()
                            ? StallReason(system, known)
                            : "a joint did not balance with the forces found before it";
            out.rest = ExplainedRest{"equilibrium",
                                     "the truss is statically determinate, so the equations of "
                                     "all its joints together fix every force; they were solved "
                                     "at once",
                                     members};
            return;
        }
        out.stall = StallReason(system, known);
        out.rest = ExplainedRest{"equilibrium",
                                 "the truss is statically determinate, so the equations of the "
                                 "remaining joints together fix the remaining forces, with those "
                                 "found so far put in",
                                 members};
        return;
    case SolveMethod::Stiffness:
        out.rest = ExplainedRest{
            "stiffness",
            "the truss has " + GeneralNumberText(result.redundants) +
                " more members or reaction components than its equations can fix, so "
                "equilibrium alone leaves the forces open; the stiffness method finds the one "
                "answer under which every member stretches by its force times its length over "
                "its EA and the joints still fit together",
            members};
        return;
    }
}

Determinacy CountOf(const TrussSystem& system, const SolveResult& result) {
    Determinacy d;
    d.members = system.barCount();
    d.reactions = static_cast<int>(system.equations().reactions.size());
    d.joints = static_cast<int>(system.equations().joints.size());
    // For example, 9 members, 3 reaction components and 6 joints give 9 + 3 - 12 = 0.
    d.degree = d.members + d.reactions - 2 * d.joints;
    const int unknowns = d.members + d.reactions;
    // A rank of more than the equations cannot be: a refusal before the rank was found leaves
    // at least the count's redundants.
    d.redundants = result.redundants;
    // Only a non-mechanism takes the count as a floor. A mechanism keeps the solver's redundants.
    if (result.state != SolveState::Mechanism)
        d.redundants = std::max(d.redundants, d.degree);
    // With m = 9, r = 3, j = 6 and 1 redundant, the rank is 11 and the freedoms 12 - 11 = 1, so
    // the truss is a mechanism although its degree is 0. That case gets the disagreement text.
    d.rank = unknowns - d.redundants;
    d.freedoms = 2 * d.joints - d.rank;
    if (d.freedoms > 0)
        d.verdict = Verdict::Mechanism;
    else if (d.redundants > 0)
        d.verdict = Verdict::Indeterminate;
    else
        d.verdict = Verdict::Determinate;
    if (d.verdict == Verdict::Mechanism && d.degree >= 0)
        d.disagreement =
            "The count m + r - 2j = " + GeneralNumberText(d.degree) +
            " is not below zero, yet the truss can move: the count says how many members and "
            "reaction components there are, not where they stand. Here " +
            GeneralNumberText(d.redundants) +
            " of them only repeat what others already hold, "
            "so the " +
            GeneralNumberText(unknowns) + " unknowns give a rank of " + GeneralNumberText(d.rank) +
            ", below the " + GeneralNumberText(2 * d.joints) + " equations.";
    return d;
}

std::vector<int> ZeroByComputation(const SolveResult& result,
                                   const std::vector<ZeroForceMember>& byRule) {
    std::vector<int> members;
    if (result.state != SolveState::Solved)
        return members;
    // Members are numbered from 1. This keeps solved members with no force that no rule already
    // names.
    for (int k = 1; k <= result.members.count(); ++k) {
        const MemberResult& m = result.members[k];
        if (!m.solved || SenseOf(m.force) != ForceSense::None)
            continue;
        if (std::none_of(byRule.begin(), byRule.end(),
                         [k](const ZeroForceMember& z) { return z.member == k; }))
            members.push_back(k);
    }
    return members;
}

} // namespace

// The empty text is returned only for a value outside the two rules.
std::string_view RuleText(ZeroForceRule rule) {
    switch (rule) {
    case ZeroForceRule::TwoMembers:
        return "two members not in one line meet at a joint with no load and no support";
    case ZeroForceRule::ThirdMember:
        return "three members meet at a joint with no load and no support, two of them in one "
               "line";
    }
    return "";
}

std::string_view RuleKey(ZeroForceRule rule) {
    switch (rule) {
    case ZeroForceRule::TwoMembers:
        return "twoMembers";
    case ZeroForceRule::ThirdMember:
        return "thirdMember";
    }
    return "";
}

Explanation Explain(const Truss& truss, const SolveResult& result) {
    // The system is built against a scratch result of its own, and the solved result is only read,
    // through Symbols and the helpers.
    SolveResult scratch;
    const TrussSystem system(truss, scratch);
    const Symbols symbols(system, result);
    Explanation out;
    out.state = result.state;
    out.method = result.method;
    ExplainReactions(system, result, symbols, out);

    // Unknowns are bars first, then reaction components. Reactions found from the whole truss are
    // marked before the steps, so the steps write them as values.
    std::vector<bool> known(static_cast<std::size_t>(system.unknownCount()), false);
    for (int r : result.reactionsFromWholeTruss)
        known[static_cast<std::size_t>(system.barCount() + r)] = true;
    ExplainSteps(system, result, symbols, known, out);
    // This must follow ExplainSteps, because the rest is whatever known still leaves open.
    ExplainRest(system, result, known, out);

    out.determinacy = CountOf(system, result);
    // The rules follow from the balance of a joint, which a truss that can move need not keep.
    if (out.determinacy.verdict != Verdict::Mechanism)
        out.zeroForceMembers = ZeroForceMembersByRule(system);
    // This runs after the rules, so a member a rule names is not listed twice. It is empty for any
    // state but Solved.
    out.zeroByComputation = ZeroByComputation(result, out.zeroForceMembers);
    if (out.determinacy.verdict == Verdict::Mechanism)
        out.mechanism = DiagnoseMechanism(system, result);
    return out;
}

} // namespace quervale
