// SPDX-License-Identifier: GPL-3.0-or-later
// How a solve found its answer, as a teacher would set it out: the reactions, the method of
// joints step by step, the members that carry nothing, the count of the truss, and what makes a
// mechanism move and what would stop it.
#pragma once

#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <optional>
#include <string>
#include <vector>

namespace quervale {

// One joint the method of joints solved.
struct ExplainedStep {
    int joint = 0;                      // the first node at the joint
    std::vector<int> members;           // the unknown members found there, by table number
    std::vector<std::string> unknowns;  // what was unknown there: "N13", "V2"
    std::vector<std::string> equations; // ΣFx = 0 and ΣFy = 0, with the numbers put in
    std::vector<double> forces;         // one per member, exactly as the solve shows it
    std::vector<std::string> results;   // each unknown's value: "N13 = -7.071 (C)"
};

// How the forces the joints did not find were found, and why.
struct ExplainedRest {
    std::string method; // "equilibrium" or "stiffness"
    std::string reason;
    std::vector<int> members; // by table number
};

enum class ZeroForceRule {
    TwoMembers,  // two members not in one line at an unloaded joint without support
    ThirdMember, // three members, two in one line, at such a joint: the third
};

struct ZeroForceMember {
    int member = 0; // table number
    ZeroForceRule rule = ZeroForceRule::TwoMembers;
    int joint = 0; // the first node of the joint the rule was applied at
};

enum class Verdict { Determinate, Indeterminate, Mechanism };

struct Determinacy {
    int members = 0;   // m: members that take part
    int reactions = 0; // r: reaction components of the supports that take part
    int joints = 0;    // j
    int degree = 0;    // m + r - 2j
    int rank = 0;      // of the equilibrium equations
    Verdict verdict = Verdict::Determinate;
    int redundants = 0;       // beyond those needed, from the rank
    int freedoms = 0;         // ways a mechanism can move: 2j - rank
    std::string disagreement; // why the count says otherwise than the rank; empty when it agrees
};

// A change that makes a mechanism stable, checked by solving the changed truss.
struct MechanismFix {
    int node1 = 0; // a member from node1 to node2, when node1 is not 0
    int node2 = 0;
    int hinge = 0; // else this support, a roller, made a hinge
};

struct MechanismExplanation {
    std::vector<int> nodesThatCanMove;
    std::vector<NodeVelocity> mode; // empty when too many nodes move to find one
    std::vector<std::string> causes;
    std::vector<MechanismFix> fixes; // empty when no single member or hinge makes it stable
};

struct Explanation {
    SolveState state = SolveState::Solved;
    SolveMethod method = SolveMethod::None;
    std::string about;                          // the point the moments are taken about
    std::vector<std::string> reactionEquations; // the three, with the numbers put in
    std::vector<std::string> reactions;         // "Support 1 (hinge at node 1): H = 0, V = -5"
    std::vector<ExplainedStep> steps;
    std::string stall; // why the joints stopped before every member was found; empty if not
    std::optional<ExplainedRest> rest;
    std::vector<ZeroForceMember> zeroForceMembers;
    std::vector<int> zeroByComputation; // solved to 0 but by no rule
    Determinacy determinacy;
    std::optional<MechanismExplanation> mechanism;
};

// result must be what Solve found for truss. A mechanism's fixes are each checked by solving
// the truss with the fix applied, which must come out solved.
Explanation Explain(const Truss& truss, const SolveResult& result);

// The words a rule goes by in the explanation's text and in its JSON.
std::string_view RuleText(ZeroForceRule rule);
std::string_view RuleKey(ZeroForceRule rule);

} // namespace quervale
