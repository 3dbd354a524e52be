// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation as a JSON document, by nlohmann-json.
#include "results/ExplanationJson.h"

#include "results/ResultsJson.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace quervale {

namespace {

using Json = nlohmann::ordered_json;

// Writes null instead of a number when the value was not found or is NaN or infinite, since JSON
// has no way to write non-finite numbers; for example, a support whose H was not found gives "h":
// null.
Json Value(bool found, double value) {
    return found && std::isfinite(value) ? Json(value) : Json(nullptr);
}

// The keys are the lowercase verdict names; the empty string after the switch is reached only if
// the verdict holds a value outside the enum.
std::string_view VerdictKey(Verdict verdict) {
    switch (verdict) {
    case Verdict::Determinate:
        return "determinate";
    case Verdict::Indeterminate:
        return "indeterminate";
    case Verdict::Mechanism:
        return "mechanism";
    }
    return "";
}

// Supports are walked by table number from 1 to count, and a support with any fault is skipped, so
// the "support" numbers in the array can have gaps. Each entry carries its table number rather
// than its position.
Json ReactionsJson(const Explanation& e, const SolveResult& result) {
    Json supports = Json::array();
    for (int s = 1; s <= result.supports.count(); ++s) {
        const SupportResult& found = result.supports[s];
        if (found.fault != SupportFault::None)
            continue;
        supports.push_back({{"support", s},
                            {"h", Value(found.hFound, found.H)},
                            {"v", Value(found.vFound, found.V)}});
    }
    return {{"about", e.about}, {"equations", e.reactionEquations}, {"supports", supports}};
}

// Member numbers become the keys of "forces" as strings, because JSON object keys must be strings.
// forces[k] is read for each index k of members, so forces must be at least as long as members.
// The step's unknowns and results strings are not written here.
Json StepsJson(const Explanation& e) {
    Json steps = Json::array();
    for (const ExplainedStep& step : e.steps) {
        Json forces = Json::object();
        for (std::size_t k = 0; k < step.members.size(); ++k)
            forces[std::to_string(step.members[k])] = Value(true, step.forces[k]);
        steps.push_back({{"joint", step.joint},
                         {"members", step.members},
                         {"equations", step.equations},
                         {"forces", std::move(forces)}});
    }
    return steps;
}

// Returns JSON null when there is no mechanism. The causes are joined with "; " into a single
// "cause" string.
Json MechanismJson(const std::optional<MechanismExplanation>& m) {
    if (!m)
        return nullptr;
    Json mode = Json::array();
    for (const NodeVelocity& v : m->mode)
        mode.push_back({{"node", v.node}, {"x", v.x}, {"y", v.y}});
    std::string cause;
    for (const std::string& c : m->causes)
        cause += (cause.empty() ? "" : "; ") + c;
    Json fixes = Json::array();
    for (const MechanismFix& fix : m->fixes) {
        // A nonzero node1 marks an added member written as the pair [node1, node2]; otherwise the
        // fix is the support number to be made a hinge.
        if (fix.node1 != 0)
            fixes.push_back({{"addMember", {fix.node1, fix.node2}}});
        else
            fixes.push_back({{"hinge", fix.hinge}});
    }
    return {{"nodesThatCanMove", m->nodesThatCanMove},
            {"mode", std::move(mode)},
            {"cause", cause},
            {"fixes", std::move(fixes)}};
}

} // namespace

// The determinacy's redundants, freedoms and disagreement are not written. An absent rest and an
// empty stall both come out as null, so scripts test for null rather than for an empty value.
std::string ExplanationJson(const Explanation& e, const SolveResult& result) {
    Json zero = Json::array();
    for (const ZeroForceMember& z : e.zeroForceMembers)
        zero.push_back({{"member", z.member}, {"rule", RuleKey(z.rule)}, {"joint", z.joint}});
    const Determinacy& d = e.determinacy;
    Json rest = nullptr;
    if (e.rest)
        rest = {
            {"method", e.rest->method}, {"reason", e.rest->reason}, {"members", e.rest->members}};
    const Json document = {
        {"state", StateWord(e.state)},
        {"method", MethodWord(e.method)},
        {"reactions", ReactionsJson(e, result)},
        {"steps", StepsJson(e)},
        {"stall", e.stall.empty() ? Json(nullptr) : Json(e.stall)},
        {"rest", std::move(rest)},
        {"zeroForceMembers", std::move(zero)},
        {"zeroByComputation", e.zeroByComputation},
        {"determinacy",
         {{"members", d.members},
          {"reactions", d.reactions},
          {"joints", d.joints},
          {"degree", d.degree},
          {"rank", d.rank},
          {"verdict", VerdictKey(d.verdict)}}},
        {"mechanism", MechanismJson(e.mechanism)},
    };
    // Indents by two spaces and keeps non-ASCII characters as UTF-8. Invalid UTF-8 in any string
    // is replaced rather than making dump throw.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace quervale
