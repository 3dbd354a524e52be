// SPDX-License-Identifier: GPL-3.0-or-later
// The node points of a model in one flat table, for work that looks up every element at once.
#pragma once

#include "model/Truss.h"

#include <cstddef>
#include <span>
#include <vector>

namespace quervale {

// A point is named by the lowest number of the nodes there (0: no node is there). Answers
// equal the truss's own scans for the truss as it was when the table was built.
class PointTable {
public:
    explicit PointTable(const Truss& truss);

    int PointOfNode(int node) const { return pointOf_[node]; }
    int Find(const Point& point) const;

    // Ascending numbers of the nodes at a point; none at point 0.
    std::span<const int> NodesAt(int point) const;

private:
    // A point and its number; number 0 marks an empty slot.
    struct Slot {
        double x = 0;
        double y = 0;
        int point = 0;
    };

    std::size_t Probe(const Point& point) const;

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    Table<int> pointOf_;
    std::vector<int> nodesStart_; // nodes at point p: nodes_[nodesStart_[p] .. nodesStart_[p + 1])
    std::vector<int> nodes_;
};

} // namespace quervale
