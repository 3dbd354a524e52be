// SPDX-License-Identifier: GPL-3.0-or-later
// The node points of a model in one flat table, for work that looks up every element at once.
#pragma once

#include "model/Truss.h"

#include <cstddef>
#include <span>
#include <string>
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

    // Truss::MemberName of a member whose ends are at these points, written into [first, last):
    // the end of the name, or nullptr when it does not fit.
    char* WriteMemberName(char* first, char* last, int point1, int point2) const;
    // The same name as a string, however long.
    std::string MemberName(int point1, int point2) const;
    std::string MemberName(const Member& m) const { return MemberName(Find(m.End1), Find(m.End2)); }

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
    Numbered<int> pointOf_;
    std::vector<int> nodesStart_; // nodes at point p: nodes_[nodesStart_[p] .. nodesStart_[p + 1])
    std::vector<int> nodes_;
};

} // namespace quervale
