// SPDX-License-Identifier: GPL-3.0-or-later
// Label placement over a grid of cells, so that each test looks at the few labels nearby.
#include "canvas/LabelPlacer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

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
    LabelBox bounds = box.Bounds();
    return bounds.left >= room.left && bounds.top >= room.top &&
           bounds.left + bounds.width <= room.left + room.width &&
           bounds.top + bounds.height <= room.top + room.height;
}

bool UprightOverlap(const LabelBox& a, const LabelBox& b) {
    return a.left + kTouch < b.left + b.width && b.left + kTouch < a.left + a.width &&
           a.top + kTouch < b.top + b.height && b.top + kTouch < a.top + a.height;
}

struct Corners {
    std::array<double, 4> x;
    std::array<double, 4> y;
};

Corners CornersOf(const LabelBox& box) {
    double turn = box.angle * std::numbers::pi / 180;
    // Anticlockwise as seen, with y growing downward.
    double c = std::cos(turn);
    double s = -std::sin(turn);
    double cx = box.left + box.width / 2;
    double cy = box.top + box.height / 2;
    Corners corners;
    const std::array<double, 4> across = {-1, 1, 1, -1};
    const std::array<double, 4> down = {-1, -1, 1, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        double u = across[i] * box.width / 2;
        double v = down[i] * box.height / 2;
        corners.x[i] = cx + u * c - v * s;
        corners.y[i] = cy + u * s + v * c;
    }
    return corners;
}

// Whether the corners' shadows on the axis through the origin overlap by more than a touch.
bool ShadowsOverlap(const Corners& a, const Corners& b, double ax, double ay) {
    auto shadow = [&](const Corners& corners) {
        double lo = corners.x[0] * ax + corners.y[0] * ay;
        double hi = lo;
        for (std::size_t i = 1; i < 4; ++i) {
            double p = corners.x[i] * ax + corners.y[i] * ay;
            lo = std::min(lo, p);
            hi = std::max(hi, p);
        }
        return std::pair{lo, hi};
    };
    auto [aLo, aHi] = shadow(a);
    auto [bLo, bHi] = shadow(b);
    return aLo + kTouch < bHi && bLo + kTouch < aHi;
}

// Two boxes, turned or not, overlap unless some edge's direction separates them.
bool Overlap(const LabelBox& a, const LabelBox& b) {
    if (a.angle == 0 && b.angle == 0)
        return UprightOverlap(a, b);
    if (!UprightOverlap(a.Bounds(), b.Bounds()))
        return false;
    Corners ca = CornersOf(a);
    Corners cb = CornersOf(b);
    for (const Corners* corners : {&ca, &cb})
        for (std::size_t edge = 0; edge < 2; ++edge) {
            double ex = corners->x[edge + 1] - corners->x[edge];
            double ey = corners->y[edge + 1] - corners->y[edge];
            double length = std::hypot(ex, ey);
            if (length == 0)
                continue;
            if (!ShadowsOverlap(ca, cb, ex / length, ey / length))
                return false;
        }
    return true;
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

template <class Visit> void LabelPlacer::ForCells(const LabelBox& turned, Visit visit) const {
    LabelBox box = turned.Bounds();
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

std::optional<LabelBox> LabelPlacer::Place(const std::string& name,
                                           std::span<const LabelBox> places,
                                           const std::optional<LabelBox>& room) {
    // A label placed again under its name leaves its old place.
    if (auto found = byName_.find(name); found != byName_.end()) {
        labels_[found->second].alive = false;
        byName_.erase(found);
    }
    if (places.empty() || !Placeable(places.front()) || IsCrowded(places.front()))
        return std::nullopt;
    for (const LabelBox& place : places) {
        if ((room && !Inside(place, *room)) || !Placeable(place) || !IsFree(place))
            continue;
        std::size_t index = labels_.size();
        labels_.push_back({place, true});
        byName_[name] = index;
        ForCells(place, [&](Cell cell) { labelCells_[cell].push_back(index); });
        return place;
    }
    return std::nullopt;
}

void LabelPlacer::AddRings(const LabelBox& wanted, std::vector<LabelBox>& places) {
    places.push_back(wanted);
    double step = wanted.height / 2;
    const std::array<std::array<double, 2>, 8> directions = {
        {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
    for (int ring = 1; ring <= 4; ++ring)
        for (const auto& d : directions) {
            LabelBox candidate = wanted;
            candidate.left += d[0] * ring * step;
            candidate.top += d[1] * ring * step;
            places.push_back(candidate);
        }
}

void LabelPlacer::AddNode(double cx, double cy, double radius) {
    AddObstacle({cx - radius, cy - radius, 2 * radius, 2 * radius});
}

void LabelPlacer::AddObstacle(const LabelBox& box) {
    if (!Placeable(box))
        return;
    std::size_t index = nodes_.size();
    nodes_.push_back(box);
    ForCells(box, [&](Cell cell) { nodeCells_[cell].push_back(index); });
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
