// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation written out section by section.
#include "results/ExplanationText.h"

#include "model/LineEnd.h"
#include "model/NumberText.h"
#include "results/ReportText.h"

namespace quervale {

namespace {

// Builds the text line by line, ending each line with kLineEnd.
class Lines {
public:
    void Add(const std::string& line) {
        text_ += line;
        text_ += kLineEnd;
    }
    void Indented(const std::string& line) { Add("  " + line); }
    // Adds a blank line only when something has already been written, so the first section never
    // starts with an empty line.
    void Gap() {
        if (!text_.empty())
            text_ += kLineEnd;
    }
    // Moves the text out, which leaves text_ emptied or unspecified, so it is called once, at the
    // end.
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

// Joins the numbers with ", "; an empty list gives an empty string.
std::string NumberList(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers)
        text += (text.empty() ? "" : ", ") + GeneralNumberText(n);
    return text;
}

std::string MemberList(const std::vector<int>& members, const SolveResult& result) {
    std::string text;
    for (int k : members)
        text += (text.empty() ? "" : ", ") + MemberName(result, k);
    return text;
}

// Chooses the singular word for exactly one. For example, redundants 1 gives "1 redundant", and 2
// gives "2 redundants".
std::string VerdictText(const Determinacy& d) {
    switch (d.verdict) {
    case Verdict::Determinate:
        return "statically determinate";
    case Verdict::Indeterminate:
        return "statically indeterminate with " + GeneralNumberText(d.redundants) +
               (d.redundants == 1 ? " redundant" : " redundants");
    case Verdict::Mechanism:
        return "a mechanism with " + GeneralNumberText(d.freedoms) +
               (d.freedoms == 1 ? " degree of freedom" : " degrees of freedom");
    }
    return "";
}

// Uses the same choice as the JSON: a nonzero node1 means an added member, and otherwise the fix
// is a hinge.
std::string FixText(const MechanismFix& fix) {
    if (fix.node1 != 0)
        return "add a member between nodes " + GeneralNumberText(fix.node1) + " and " +
               GeneralNumberText(fix.node2);
    return "make support " + GeneralNumberText(fix.hinge) + " a hinge";
}

void Reactions(const Explanation& e, Lines& lines) {
    // No reaction equations are taken to mean that the truss has no supports.
    if (e.reactionEquations.empty()) {
        lines.Add("Reactions: the truss has no supports.");
        return;
    }
    lines.Add("Reactions, from the equilibrium of the whole truss (V positive downward, "
              "moments anticlockwise):");
    for (const std::string& line : e.reactionEquations)
        lines.Indented(line);
    for (const std::string& line : e.reactions)
        lines.Indented(line);
}

void Steps(const Explanation& e, const SolveResult& result, Lines& lines) {
    // The whole section is left out when there are neither steps nor a rest. When there is a rest
    // but no steps, the section says that no joint could be solved.
    if (e.steps.empty() && !e.rest)
        return;
    lines.Gap();
    lines.Add("Method of joints (N is a member's force, tension positive; T tension, C "
              "compression):");
    if (e.steps.empty())
        lines.Indented("No joint could be solved on its own.");
    // Steps are numbered from 1 by the pre-increment.
    int number = 0;
    for (const ExplainedStep& step : e.steps)
        for (const std::string& line : StepLines(step, ++number))
            lines.Indented(line);
    if (!e.stall.empty())
        lines.Add("The joints stop here: " + e.stall + ".");
    if (e.rest) {
        // Any method other than "stiffness" is worded as the equilibrium of the whole truss.
        const std::string how = e.rest->method == "stiffness"
                                    ? "the stiffness method"
                                    : "the equilibrium of the whole truss";
        lines.Add("Members " + MemberList(e.rest->members, result) + " come from " + how + ": " +
                  e.rest->reason + ".");
    }
}

// This section is always written. For a mechanism, the note replaces "None", but any zero-force
// members that were recorded are still listed after it.
void ZeroForce(const Explanation& e, const SolveResult& result, Lines& lines) {
    lines.Gap();
    lines.Add("Members that carry nothing:");
    if (e.determinacy.verdict == Verdict::Mechanism)
        lines.Indented("The zero-force rules need a truss that cannot move.");
    else if (e.zeroForceMembers.empty())
        lines.Indented("None by the zero-force rules.");
    for (const ZeroForceMember& z : e.zeroForceMembers)
        lines.Indented("Member " + MemberName(result, z.member) + ", at node " +
                       GeneralNumberText(z.joint) + ": " + std::string(RuleText(z.rule)) + ".");
    if (!e.zeroByComputation.empty())
        lines.Indented("Found to carry nothing only by the solve: " +
                       MemberList(e.zeroByComputation, result) + ".");
}

// Counts 2j equations and m + r unknowns. For example, m = 5, r = 3 and j = 4 give degree 0, with
// 8 equations and 8 unknowns.
void Count(const Determinacy& d, Lines& lines) {
    lines.Gap();
    lines.Add("Determinacy:");
    lines.Indented("m = " + GeneralNumberText(d.members) +
                   " members, r = " + GeneralNumberText(d.reactions) +
                   " reaction components, j = " + GeneralNumberText(d.joints) + " joints.");
    lines.Indented("m + r - 2j = " + GeneralNumberText(d.degree) + ".");
    lines.Indented("The equations have rank " + GeneralNumberText(d.rank) + " for " +
                   GeneralNumberText(2 * d.joints) + " equations and " +
                   GeneralNumberText(d.members + d.reactions) + " unknowns: the truss is " +
                   VerdictText(d) + ".");
    if (!d.disagreement.empty())
        lines.Indented(d.disagreement);
}

// Velocities are rounded to three places for reading, while the JSON keeps every digit.
void Mechanism(const MechanismExplanation& m, Lines& lines) {
    lines.Gap();
    lines.Add("Mechanism:");
    lines.Indented("Nodes that can move: " + NumberList(m.nodesThatCanMove) + ".");
    if (!m.mode.empty()) {
        std::string mode;
        for (const NodeVelocity& v : m.mode)
            mode += (mode.empty() ? "" : ", ") + std::string("node ") + GeneralNumberText(v.node) +
                    " (" + RoundedNumberText(v.x, 3) + ", " + RoundedNumberText(v.y, 3) + ")";
        lines.Indented("One way it moves, a velocity per node: " + mode + ".");
    }
    for (const std::string& cause : m.causes)
        lines.Indented("Cause: " + cause + ".");
    if (m.fixes.empty())
        lines.Indented("No single member or hinge makes it stable.");
    for (const MechanismFix& fix : m.fixes)
        lines.Indented("Fix, checked by solving: " + FixText(fix) + ".");
}

} // namespace

// The header names the joint and its unknowns. Equations and results follow, each indented two
// spaces, and Steps indents every line two more spaces, so they end up four spaces in.
std::vector<std::string> StepLines(const ExplainedStep& step, int number) {
    std::string unknowns;
    for (const std::string& u : step.unknowns)
        unknowns += (unknowns.empty() ? "" : ", ") + u;
    std::vector<std::string> lines{"Step " + GeneralNumberText(number) + ": joint at node " +
                                   GeneralNumberText(step.joint) + ", unknown " + unknowns};
    for (const std::string& equation : step.equations)
        lines.push_back("  " + equation);
    for (const std::string& result : step.results)
        lines.push_back("  " + result);
    return lines;
}

// A state message comes first for any state other than Solved. The sections then follow in a fixed
// order: reactions, steps, zero-force members, determinacy, and the mechanism when there is one.
std::string ExplanationText(const Explanation& explanation, const SolveResult& result) {
    Lines lines;
    switch (explanation.state) {
    case SolveState::Solved:
        break;
    case SolveState::Mechanism:
        lines.Add(kMechanismMessage);
        break;
    case SolveState::CannotHold:
        lines.Add(kSupportsCannotHoldMessage);
        break;
    case SolveState::NotReliable:
        lines.Add("The forces found cannot be trusted: none is shown.");
        break;
    }
    // The gap separates the state message from the reactions. For a solved truss nothing has been
    // written yet, so the reactions open the text.
    if (explanation.state != SolveState::Solved)
        lines.Gap();
    Reactions(explanation, lines);
    Steps(explanation, result, lines);
    ZeroForce(explanation, result, lines);
    Count(explanation.determinacy, lines);
    if (explanation.mechanism)
        Mechanism(*explanation.mechanism, lines);
    return lines.Take();
}

} // namespace quervale
