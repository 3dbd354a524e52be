// SPDX-License-Identifier: GPL-3.0-or-later
// The model and the results of a solve as tables of text: what the report prints and what the
// results file holds.
#pragma once

#include "model/AnalysisSettings.h"
#include "model/PointTable.h"
#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quervale {

// A displacement or an elongation in six significant digits, wherever one is shown.
std::string DeformationText(double value);

// A header and rows of cells, every row as long as the header.
struct TextTable {
    std::vector<std::string> header;
    std::vector<std::string> cells; // row after row

    std::size_t columnCount() const { return header.size(); }
    std::size_t rowCount() const { return header.empty() ? 0 : cells.size() / header.size(); }
    const std::string& Cell(std::size_t row, std::size_t column) const {
        return cells[row * header.size() + column];
    }
};

// Node numbers are the lowest of the nodes at a point, empty where no node is. A result the
// solve did not find is an empty cell; the State column says why. Numbers have "." decimals
// whatever the locale: inputs (co-ordinates, loads) as the save file has them, results rounded
// to three decimals as the canvas and the report show them, since the last digits of a
// computed force are rounding noise ("5.00000000307655"). Displacements and elongations keep
// six significant digits instead: beside the co-ordinates they are small whatever the units.
class ResultTables {
public:
    // Both must outlive the tables' use; the result must be of this truss. The settings' units
    // stand in the headers of the columns they measure ("Force (kN)").
    ResultTables(const Truss& truss, const SolveResult& result,
                 const AnalysisSettings& settings = {});

    TextTable Nodes() const;
    // Member, Node i, Node j, Length, Force, State (tension, compression, no force, not solved),
    // Elongation (lengthening positive).
    TextTable Members() const;
    // Node, x, y, dx, dy: each node's place and how far the loads move it.
    TextTable Displacements() const;
    // Load, Node, x, y, Magnitude, Angle.
    TextTable Loads() const;
    // Support, Node, Kind, H, V, State; a support without a horizontal hold has no H.
    TextTable Reactions() const;

    // The state of a member as the canvas colours it: a force that rounds to 0 is no force.
    std::string MemberState(int member) const;

private:
    std::string NodeAt(const Point& point) const;
    std::string NotSolved() const;

    const Truss& truss_;
    const SolveResult& result_;
    PointTable points_;
    std::string forceUnit_;
    std::string lengthUnit_;
};

} // namespace quervale
