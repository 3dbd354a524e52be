// SPDX-License-Identifier: GPL-3.0-or-later
// The results as a JSON document, by nlohmann-json.
#include "results/ResultsJson.h"

#include "results/ReportText.h"

#include <nlohmann/json.hpp>

#include <cassert>
#include <cmath>
#include <string_view>

namespace quervale {

namespace {

using Json = nlohmann::ordered_json;

} // namespace

// Maps each of the four states to the camelCase word written under "state"; a value outside them
// falls out of the switch and gives an empty string.
std::string_view StateWord(SolveState state) {
    switch (state) {
    case SolveState::Solved:
        return "solved";
    case SolveState::Mechanism:
        return "mechanism";
    case SolveState::CannotHold:
        return "cannotHold";
    case SolveState::NotReliable:
        return "notReliable";
    }
    return "";
}

// Maps each method to the word written under "method", None included as "none"; any other value
// gives an empty string.
std::string_view MethodWord(SolveMethod method) {
    switch (method) {
    case SolveMethod::None:
        return "none";
    case SolveMethod::Joints:
        return "joints";
    case SolveMethod::Equilibrium:
        return "equilibrium";
    case SolveMethod::Stiffness:
        return "stiffness";
    }
    return "";
}

namespace {

// A value found, or null; JSON has no NaN or infinity.
Json Found(bool found, double value) {
    // Null needs only one of the two conditions to fail: Found(false, 3.5) gives null, and so does
    // Found(true, infinity).
    return found && std::isfinite(value) ? Json(value) : Json(nullptr);
}

// A node number, or null for an end at no node.
Json NodeNumber(int node) {
    return node != 0 ? Json(node) : Json(nullptr);
}

} // namespace

std::string ResultsJson(const Truss& truss, const SolveResult& result, const std::string& report,
                        const AnalysisSettings& settings) {
    // The result must belong to this truss. Node results are checked only when displacements were
    // found, because otherwise result.nodes is never indexed.
    assert(result.members.count() == truss.memberCount());
    assert(result.supports.count() == truss.supportCount());
    assert(!result.displacementsFound || result.nodes.count() == truss.nodeCount());
    Json members = Json::array();
    // Members are numbered from 1, and result.members is indexed by the same number.
    for (int k = 1; k <= truss.memberCount(); ++k) {
        const MemberResult& found = result.members[k];
        // Thrust needs only the member to be solved. Elongation also needs displacements, so a
        // member solved by statics alone has a thrust but a null elongation.
        members.push_back(
            {{"number", k},
             {"name", MemberName(result, k)},
             {"nodes", Json::array({NodeNumber(found.node1), NodeNumber(found.node2)})},
             {"thrust", Found(found.solved, found.force)},
             {"elongation", Found(found.solved && result.displacementsFound, found.elongation)},
             {"solved", found.solved}});
    }
    Json nodes = Json::array();
    for (int i = 1; i <= truss.nodeCount(); ++i) {
        const Node& node = truss.node(i);
        // Without displacements, a default NodeResult is used in place of result.nodes[i].
        const NodeResult found = result.displacementsFound ? result.nodes[i] : NodeResult{};
        nodes.push_back({{"number", i},
                         {"x", Found(true, node.X)},
                         {"y", Found(true, node.Y)},
                         {"dx", Found(found.found, found.dx)},
                         {"dy", Found(found.found, found.dy)}});
    }
    Json supports = Json::array();
    for (int s = 1; s <= truss.supportCount(); ++s) {
        const SupportResult& found = result.supports[s];
        supports.push_back({{"number", s},
                            {"kind", KindWord(truss.support(s))},
                            {"h", Found(found.hFound, found.H)},
                            {"v", Found(found.vFound, found.V)},
                            {"solved", found.solved}});
    }
    // ordered_json keeps keys in the order written here, which keeps units last.
    const Json document = {
        {"state", StateWord(result.state)},
        {"method", MethodWord(result.method)},
        {"redundants", result.redundants},
        {"nodesThatCanMove", result.nodesThatCanMove},
        {"nodes", std::move(nodes)},
        {"members", std::move(members)},
        {"supports", std::move(supports)},
        {"report", report},
        {"units", {{"force", settings.forceUnit}, {"length", settings.lengthUnit}}},
    };
    // This writes a two-space indent and UTF-8 left as bytes rather than escaped to ASCII. The
    // replace handler writes U+FFFD for invalid bytes, where nlohmann-json would otherwise throw
    // while dumping.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace quervale
