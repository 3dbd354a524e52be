// SPDX-License-Identifier: GPL-3.0-or-later
// Finds each new label a place near where it belongs that no other label or node covers, and
// keeps it inside the room the drawing has.
#pragma once

#include "canvas/ElementGeometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quervale {

class LabelPlacer {
public:
    // Labels are looked for in the cells of a grid this many twips wide.
    explicit LabelPlacer(double cellTwips = 600);

    // Where the label goes: its own place when that is free, otherwise the nearest free place
    // within a small radius, otherwise its own place after all. A label whose place starts left
    // of the room's right edge ends left of it too, and one whose place lies in the room moves
    // only to places in it. The box is kept, under the name, for the labels after. Where labels
    // or nodes are heaped up already (a large model at a tiny scale) one more could not be read:
    // then nothing, and the label is best left out.
    std::optional<LabelBox> Place(const std::string& name, LabelBox wanted, const LabelBox& room);

    // A node circle that labels keep off.
    void AddNode(double cx, double cy, double radius);

    void ForgetLabels();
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
    std::vector<LabelBox> nodes_; // each circle as the square around it
    std::unordered_map<Cell, std::vector<std::size_t>> labelCells_;
    std::unordered_map<Cell, std::vector<std::size_t>> nodeCells_;
};

} // namespace quervale
