// SPDX-License-Identifier: GPL-3.0-or-later
// Label placement over a grid of cells, so that each test looks at the few labels nearby.
#include "canvas/LabelPlacer.h"

#include <array>
#include <cmath>

namespace quervale {

namespace {

// A cell holds about four labels side by side; where twice as many share one they cover one
// another whatever is done (a large model at a tiny scale). Nodes are small: it takes many more
// of them to leave no room.
constexpr std::size_t kCrowdedByLabels = 8;
constexpr std::size_t kCrowdedByNodes = 32;
// A label overlaps another only by more than this, so that boxes that merely touch (a node's
// label starts where its circle ends) count as apart.
constexpr double kTouch = 0.5;

bool Inside(const LabelBox& box, const LabelBox& room) {
    return box.left >= room.left && box.top >= room.top &&
           box.left + box.width <= room.left + room.width &&
           box.top + box.height <= room.top + room.height;
}

bool Overlap(const LabelBox& a, const LabelBox& b) {
    return a.left + kTouch < b.left + b.width && b.left + kTouch < a.left + a.width &&
           a.top + kTouch < b.top + b.height && b.top + kTouch < a.top + a.height;
}

// Far-off labels of a model drawn at a huge scale are not worth placing: their cells would
// overflow, and no window shows them.
bool Placeable(const LabelBox& box) {
    constexpr double kFar = 1e12;
    return std::abs(box.left) < kFar && std::abs(box.top) < kFar && box.width < kFar &&
           box.height < kFar;
}

} // namespace

LabelPlacer::LabelPlacer(double cellTwips) : cell_(cellTwips) {}

template <class Visit> void LabelPlacer::ForCells(const LabelBox& box, Visit visit) const {
    auto first = static_cast<std::int64_t>(std::floor(box.left / cell_));
    auto last = static_cast<std::int64_t>(std::floor((box.left + box.width) / cell_));
    auto top = static_cast<std::int64_t>(std::floor(box.top / cell_));
    auto bottom = static_cast<std::int64_t>(std::floor((box.top + box.height) / cell_));
    for (std::int64_t row = top; row <= bottom; ++row)
        for (std::int64_t column = first; column <= last; ++column)
            visit((row << 32) ^ (column & 0xFFFFFFFF));
}

bool LabelPlacer::IsCrowded(const LabelBox& box) const {
    bool crowded = false;
    ForCells(box, [&](Cell cell) {
        auto labels = labelCells_.find(cell);
        auto nodes = nodeCells_.find(cell);
        crowded = crowded ||
                  (labels != labelCells_.end() && labels->second.size() >= kCrowdedByLabels) ||
                  (nodes != nodeCells_.end() && nodes->second.size() >= kCrowdedByNodes);
    });
    return crowded;
}

// A crowded cell counts as taken without looking through it.
bool LabelPlacer::IsFree(const LabelBox& box) const {
    bool free = true;
    ForCells(box, [&](Cell cell) {
        if (!free)
            return;
        if (auto found = labelCells_.find(cell); found != labelCells_.end()) {
            free = found->second.size() < kCrowdedByLabels;
            for (std::size_t i = 0; free && i < found->second.size(); ++i) {
                const Entry& entry = labels_[found->second[i]];
                free = !(entry.alive && Overlap(box, entry.box));
            }
        }
        if (auto found = nodeCells_.find(cell); free && found != nodeCells_.end()) {
            free = found->second.size() < kCrowdedByNodes;
            for (std::size_t i = 0; free && i < found->second.size(); ++i)
                free = !Overlap(box, nodes_[found->second[i]]);
        }
    });
    return free;
}

std::optional<LabelBox> LabelPlacer::Place(const std::string& name, LabelBox wanted,
                                           const LabelBox& room) {
    if (!Placeable(wanted))
        return wanted;
    double rightLimit = room.left + room.width;
    if (wanted.left < rightLimit && wanted.left + wanted.width > rightLimit)
        wanted.left = rightLimit - wanted.width;
    bool keepInside = Inside(wanted, room);

    // A label drawn again under its name leaves its old place.
    if (auto found = byName_.find(name); found != byName_.end())
        labels_[found->second].alive = false;
    if (IsCrowded(wanted))
        return std::nullopt;

    // Rings of places around the wanted one, nearest first, half a label height apart, up to
    // two label heights away; none may cross the room's right edge, nor leave the room.
    LabelBox placed = wanted;
    if (!IsFree(wanted)) {
        double step = wanted.height / 2;
        bool found = false;
        for (int ring = 1; ring <= 4 && !found; ++ring) {
            double r = ring * step;
            const std::array<std::array<double, 2>, 8> directions = {
                {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
            for (const auto& d : directions) {
                LabelBox candidate = wanted;
                candidate.left += d[0] * r;
                candidate.top += d[1] * r;
                bool crosses =
                    (wanted.left < rightLimit && candidate.left + candidate.width > rightLimit) ||
                    (keepInside && !Inside(candidate, room));
                if (!crosses && IsFree(candidate)) {
                    placed = candidate;
                    found = true;
                    break;
                }
            }
        }
    }

    std::size_t index = labels_.size();
    labels_.push_back({placed, true});
    byName_[name] = index;
    ForCells(placed, [&](Cell cell) { labelCells_[cell].push_back(index); });
    return placed;
}

void LabelPlacer::AddNode(double cx, double cy, double radius) {
    LabelBox square{cx - radius, cy - radius, 2 * radius, 2 * radius};
    if (!Placeable(square))
        return;
    std::size_t index = nodes_.size();
    nodes_.push_back(square);
    ForCells(square, [&](Cell cell) { nodeCells_[cell].push_back(index); });
}

void LabelPlacer::ForgetLabels() {
    labels_.clear();
    byName_.clear();
    labelCells_.clear();
}

void LabelPlacer::ForgetNodes() {
    nodes_.clear();
    nodeCells_.clear();
}

} // namespace quervale
