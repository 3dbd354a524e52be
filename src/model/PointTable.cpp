// SPDX-License-Identifier: GPL-3.0-or-later
// An open-addressing table of node points, and the nodes at each point in ascending order.
#include "model/PointTable.h"

#include <bit>
#include <cstdint>

namespace quervale {

namespace {

// Spreads the bits of a key over the whole word, so that nearby co-ordinates land in scattered
// slots once masked down to the table size.
std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBULL;
    return h ^ (h >> 31);
}

} // namespace

PointTable::PointTable(const Truss& truss) {
    const int nodeCount = truss.nodeCount();
    // The slot count is a power of two, at least 16 and at least twice the node count. The table
    // is then at most half full, so every probe reaches an empty slot. For 10 nodes it is 32
    // slots.
    std::size_t size = 16;
    while (size < 2 * static_cast<std::size_t>(nodeCount))
        size *= 2;
    slots_.assign(size, {});
    mask_ = size - 1;

    pointOf_ = Table<int>(nodeCount, 0);
    std::vector<int> count(static_cast<std::size_t>(nodeCount) + 2, 0);
    for (int m = 1; m <= nodeCount; ++m) {
        const Node& node = truss.node(m);
        // Probe gives the slot already holding this point, or the empty slot where it belongs.
        // Nodes come in ascending order, so the first node at a point names it: the lowest number
        // there. Adding 0.0 stores -0.0 as 0.0.
        Slot& slot = slots_[Probe(node.point())];
        if (slot.point == 0)
            slot = {node.X + 0.0, node.Y + 0.0, m};
        pointOf_[m] = slot.point;
        // Counting at point + 1 lets the running sum below give each point's start. Example: nodes
        // 1, 2, 3 with 3 on 1's point give starts 0, 0, 2, 3, 3, so point 1 holds nodes 1 and 3,
        // and point 2 holds node 2.
        ++count[static_cast<std::size_t>(slot.point) + 1];
    }
    nodesStart_.assign(static_cast<std::size_t>(nodeCount) + 2, 0);
    for (std::size_t p = 1; p < nodesStart_.size(); ++p)
        nodesStart_[p] = nodesStart_[p - 1] + count[p];
    nodes_.assign(static_cast<std::size_t>(nodeCount), 0);
    // The next free place for each point. Filling in ascending node order keeps each point's list
    // ascending.
    std::vector<int> next(nodesStart_.begin(), nodesStart_.end() - 1);
    for (int m = 1; m <= nodeCount; ++m)
        nodes_[static_cast<std::size_t>(next[static_cast<std::size_t>(PointOfNode(m))]++)] = m;
}

std::size_t PointTable::Probe(const Point& point) const {
    // Adding 0.0 turns -0.0 into 0.0, so the two hash alike, as SamePoint says they meet.
    std::uint64_t h = Mix(std::bit_cast<std::uint64_t>(point.X + 0.0) ^
                          std::rotl(std::bit_cast<std::uint64_t>(point.Y + 0.0), 32));
    std::size_t i = static_cast<std::size_t>(h) & mask_;
    // Linear probing, wrapping through the mask. A point not in the table stops at an empty slot,
    // so Find gives 0 for it.
    while (slots_[i].point != 0 && !(slots_[i].x == point.X && slots_[i].y == point.Y))
        i = (i + 1) & mask_;
    return i;
}

int PointTable::Find(const Point& point) const {
    return slots_[Probe(point)].point;
}

std::span<const int> PointTable::NodesAt(int point) const {
    auto p = static_cast<std::size_t>(point);
    // Point 0 gets the empty range, as nodesStart_[0] and nodesStart_[1] are both 0.
    return std::span(nodes_).subspan(static_cast<std::size_t>(nodesStart_[p]),
                                     static_cast<std::size_t>(nodesStart_[p + 1] - nodesStart_[p]));
}

} // namespace quervale
