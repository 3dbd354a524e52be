// SPDX-License-Identifier: GPL-3.0-or-later
// Finds each new label a place near where it belongs that no other label, node or symbol
// covers, wholly inside the room the drawing has, or leaves the label out.
#pragma once

#include "canvas/ElementGeometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace quervale {

class LabelPlacer {
public:
    // Labels are looked for in the cells of a grid this many twips wide.
    explicit LabelPlacer(double cellTwips = 600);

    // The first of the places, in order, that lies wholly in the room (any place, without one)
    // and that no label, node or obstacle already covers; its box is kept, under the name, for
    // the labels after. None when every place is taken, or when labels or nodes are heaped up
    // already (a large model at a tiny scale): the label is left out, never piled on another.
    // A label placed again under its name leaves its old place.
    std::optional<LabelBox> Place(const std::string& name, std::span<const LabelBox> places,
                                  const std::optional<LabelBox>& room);

    // The wanted place, then rings of places around it, nearest first, half a label height
    // apart, up to two label heights away.
    static void AddRings(const LabelBox& wanted, std::vector<LabelBox>& places);

    // A node circle that labels keep off.
    void AddNode(double cx, double cy, double radius);
    // Anything else drawn that labels keep off: a support's symbol, the legend.
    void AddObstacle(const LabelBox& box);

    void ForgetLabels();
    // Forgets the nodes and the obstacles.
    void ForgetNodes();

private:
    struct Entry {
        LabelBox box;
        bool alive = true;
    };
    using Cell = std::int64_t;

    template <class Visit> void ForCells(const LabelBox& box, Visit visit) const;
    bool IsFree(const LabelBox& box) const;
    bool IsCrowded(const LabelBox& box) const;

    double cell_;
    std::vector<Entry> labels_;
    std::unordered_map<std::string, std::size_t> byName_;
    std::vector<LabelBox> nodes_; // each circle as the square around it, and the obstacles
    std::unordered_map<Cell, std::vector<std::size_t>> labelCells_;
    std::unordered_map<Cell, std::vector<std::size_t>> nodeCells_;
};

} // namespace quervale
