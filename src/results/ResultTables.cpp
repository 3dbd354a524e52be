// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of nodes, members, loads and reactions, cell by cell.
#include "results/ResultTables.h"

#include "results/ReportText.h"

#include "model/NumberText.h"
#include "model/SettingValues.h"
#include "results/ForceSenseWord.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <span>
#include <system_error>

namespace quervale {

namespace {

std::string Value(double value) {
    // Table forces and lengths are rounded with the same 3 used by the report's member lines.
    return RoundedNumberText(value, 3);
}

TextTable EmptyTable(std::vector<std::string> header, int rows) {
    TextTable table{std::move(header), {}};
    // Cells are stored flat, row after row, so the reserve is the header width times the row
    // count.
    table.cells.reserve(table.header.size() * static_cast<std::size_t>(rows));
    return table;
}

} // namespace

std::string DeformationText(double value) {
    // Zero and non-finite values skip the rounding and are written as they are.
    if (!std::isfinite(value) || value == 0)
        return GeneralNumberText(value);
    std::array<char, 32> text{};
    // Scientific format with 5 digits after the point keeps 6 significant digits. For example,
    // 0.000123456789 becomes "1.23457e-04".
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::scientific, 5);
    assert(written.ec == std::errc());
    double rounded = 0;
    // Parsing the rounded text back gives the value that GeneralNumberText then writes, such as
    // 0.000123457.
    std::from_chars(text.data(), written.ptr, rounded, std::chars_format::scientific);
    return GeneralNumberText(rounded);
}

ResultTables::ResultTables(const Truss& truss, const SolveResult& result,
                           const AnalysisSettings& settings)
    : truss_(truss), result_(result), points_(truss), forceUnit_(settings.forceUnit),
      lengthUnit_(settings.lengthUnit) {
    // Results are indexed by the truss's member and support numbers, so the counts must agree.
    assert(result.members.count() == truss.memberCount());
    assert(result.supports.count() == truss.supportCount());
}

std::string ResultTables::NodeAt(const Point& point) const {
    // Only the first node at a point is named; an empty cell means no node is at that point.
    std::span<const int> nodes = points_.NodesAt(points_.Find(point));
    return nodes.empty() ? std::string() : std::to_string(nodes.front());
}

// Why nothing is solved, when the whole truss says so; a single member or support that cannot
// take part says why itself.
std::string ResultTables::NotSolved() const {
    switch (result_.state) {
    case SolveState::Solved:
        // A truss that is solved as a whole can still leave a member unsolved, which gets the
        // plain words with no reason.
        return "not solved";
    case SolveState::Mechanism:
        return "not solved: the truss can move";
    case SolveState::CannotHold:
        return "not solved: the supports cannot hold the loads";
    case SolveState::NotReliable:
        return "not solved: the forces found are not reliable";
    }
    return "not solved";
}

std::string ResultTables::MemberState(int member) const {
    const MemberResult& found = result_.members[member];
    // A member's own fault comes before the truss-wide reason; a solved member shows its force's
    // sense.
    if (found.fault != MemberFault::None)
        return "not solved" + std::string(FaultReason(found.fault));
    if (!found.solved)
        return NotSolved();
    return ForceSenseWord(found.force);
}

TextTable ResultTables::Nodes() const {
    TextTable table = EmptyTable({"Node", WithUnit("x", lengthUnit_), WithUnit("y", lengthUnit_)},
                                 truss_.nodeCount());
    for (int i = 1; i <= truss_.nodeCount(); ++i) {
        const Node& node = truss_.node(i);
        table.cells.insert(table.cells.end(), {std::to_string(i), GeneralNumberText(node.X),
                                               GeneralNumberText(node.Y)});
    }
    return table;
}

TextTable ResultTables::Members() const {
    TextTable table =
        EmptyTable({"Member", "Node i", "Node j", WithUnit("Length", lengthUnit_),
                    WithUnit("Force", forceUnit_), "State", WithUnit("Elongation", lengthUnit_)},
                   truss_.memberCount());
    for (int k = 1; k <= truss_.memberCount(); ++k) {
        const Member& member = truss_.member(k);
        const MemberResult& found = result_.members[k];
        table.cells.insert(table.cells.end(),
                           {std::to_string(k), NodeAt(member.End1), NodeAt(member.End2),
                            Value(MemberLength(member)),
                            found.solved ? Value(found.force) : std::string(), MemberState(k),
                            found.solved && result_.displacementsFound
                                ? DeformationText(found.elongation)
                                : std::string()});
    }
    return table;
}

TextTable ResultTables::Displacements() const {
    TextTable table = EmptyTable({"Node", WithUnit("x", lengthUnit_), WithUnit("y", lengthUnit_),
                                  WithUnit("dx", lengthUnit_), WithUnit("dy", lengthUnit_)},
                                 truss_.nodeCount());
    for (int i = 1; i <= truss_.nodeCount(); ++i) {
        const Node& node = truss_.node(i);
        // When no displacements were found, each row reads a default NodeResult. The dx and dy
        // cells show only when its found flag is set.
        const NodeResult found = result_.displacementsFound ? result_.nodes[i] : NodeResult{};
        table.cells.insert(table.cells.end(),
                           {std::to_string(i), GeneralNumberText(node.X), GeneralNumberText(node.Y),
                            found.found ? DeformationText(found.dx) : std::string(),
                            found.found ? DeformationText(found.dy) : std::string()});
    }
    return table;
}

TextTable ResultTables::Loads() const {
    TextTable table =
        EmptyTable({"Load", "Node", WithUnit("x", lengthUnit_), WithUnit("y", lengthUnit_),
                    WithUnit("Magnitude", forceUnit_), "Angle"},
                   truss_.forceCount());
    for (int i = 1; i <= truss_.forceCount(); ++i) {
        const Force& force = truss_.force(i);
        table.cells.insert(table.cells.end(),
                           {std::to_string(i), NodeAt(force.point()), GeneralNumberText(force.X),
                            GeneralNumberText(force.Y), GeneralNumberText(force.Magnitude),
                            GeneralNumberText(force.Angle)});
    }
    return table;
}

TextTable ResultTables::Reactions() const {
    TextTable table = EmptyTable(
        {"Support", "Node", "Kind", WithUnit("H", forceUnit_), WithUnit("V", forceUnit_), "State"},
        truss_.supportCount());
    for (int s = 1; s <= truss_.supportCount(); ++s) {
        const Support& support = truss_.support(s);
        const SupportResult& found = result_.supports[s];
        // Only a hinge shows an H cell. A found H at any other support kind is left blank.
        bool holdsSideways = IsHinge(support);
        table.cells.insert(table.cells.end(),
                           {std::to_string(s), NodeAt(support.point()),
                            std::string(KindWord(support)),
                            holdsSideways && found.hFound ? Value(found.H) : std::string(),
                            found.vFound ? Value(found.V) : std::string(),
                            found.solved ? std::string("solved")
                            : found.fault != SupportFault::None
                                ? "not solved" + std::string(FaultReason(found.fault))
                                : NotSolved()});
    }
    return table;
}

} // namespace quervale
