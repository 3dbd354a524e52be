// SPDX-License-Identifier: GPL-3.0-or-later
// Bridge-like benchmark models.
#include "BenchModels.h"

#include "io/SaveFileReader.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace quervale {

namespace {

// Checks through assert that each truss Add was accepted; once NDEBUG removes the assert, a
// refused add goes unnoticed and the model is simply smaller.
void Add(bool ok) {
    assert(ok);
    (void)ok;
}

// Builds the member from its two end points only, with the other Member fields left at 0, so
// callers never name node numbers.
void AddMember(Truss& truss, Point a, Point b) {
    Add(truss.Add(Member{0, a, b, 0}));
}

} // namespace

// Example: members 4001 gives 1000 panels, 4 × 1000 panel members plus the closing vertical, so
// exactly 4001, with 2002 nodes; any other count rounds down to the nearest 4k + 1.
Model BridgeModel(int members, int elements) {
    Model result;
    Truss& model = result.truss;
    // Each panel adds two nodes (bottom and top) and four members (bottom, top, vertical,
    // diagonal); the closing vertical is added at the end.
    int panels = (members - 1) / 4;
    auto add = [](bool ok) {
        assert(ok);
        (void)ok;
    };
    for (int i = 0; i <= panels; ++i) {
        add(model.Add(Node{static_cast<double>(i), 0}));
        add(model.Add(Node{static_cast<double>(i), 1}));
    }
    // Both lambdas rely on the node loop above adding each bottom node just before its top node,
    // numbered from 1: bottom(i) is node 2i + 1, top(i) node 2i + 2.
    auto bottom = [&](int i) { return model.node(2 * i + 1).point(); };
    auto top = [&](int i) { return model.node(2 * i + 2).point(); };
    for (int i = 0; i < panels; ++i) {
        add(model.Add(Member{0, bottom(i), bottom(i + 1), 0}));
        add(model.Add(Member{0, top(i), top(i + 1), 0}));
        add(model.Add(Member{0, bottom(i), top(i), 0}));
        add(model.Add(Member{0, top(i), bottom(i + 1), 0}));
    }
    add(model.Add(Member{0, bottom(panels), top(panels), 0}));
    // Loads go on the inner bottom nodes x = 1 … panels − 1 only, since the two end nodes carry
    // the supports.
    for (int i = 1; i < panels; ++i)
        add(model.Add(Force{static_cast<double>(i), 0, 10, 270}));
    // The last two Support values are the place: the hinge sits at the left bottom corner (0, 0),
    // the roller at the right one (panels, 0).
    add(model.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    add(model.Add(Support{SupportKind::Roller, "", false, 0, 0, static_cast<double>(panels), 0}));

    // Each top-up loop starts from the table's current count, so a table already at `elements` or
    // more gets nothing; the extra elements lie on the line y = −5, away from the bridge.
    for (int i = model.nodeCount(); i < elements; ++i)
        add(model.Add(Node{static_cast<double>(i), -5}));
    for (int i = model.memberCount(); i < elements; ++i)
        add(model.Add(Member{0, {static_cast<double>(i), -5}, {i + 1.0, -5}, 0}));
    for (int i = model.forceCount(); i < elements; ++i)
        add(model.Add(Force{static_cast<double>(i), -5, 1.5, 30}));
    // Supports also stop once reactionLabelCount reaches kMaxCount, whichever limit is met first.
    for (int i = model.supportCount(); i < elements && model.reactionLabelCount() < kMaxCount; ++i)
        add(model.Add(
            Support{SupportKind::Roller, "", true, 0, -1.25, static_cast<double>(i), -5}));
    return result;
}

// Works on its own copy of the model; supports are numbered from 1, and hinges keep their kind.
Model WithWidestKindWords(Model model) {
    const std::string word(kMaxKindWordCharacters, 'W');
    for (int s = 1; s <= model.truss.supportCount(); ++s)
        if (!IsHinge(model.truss.support(s)))
            SetKindFromWord(model.truss.support(s), word);
    return model;
}

// Each half arch is a strip of 26 points (foot, 24 inner, crown) joined by 25 neighbour members
// and 24 skip members, 49 in all, so one arch has 98; members 30000 gives 306 arches.
Model ArchChainModel(int members) {
    constexpr int kHalfPanels = 25;
    constexpr int kMembersPerArch = 4 * kHalfPanels - 2;
    constexpr double kWidth = 10;
    constexpr double kRise = 4;
    constexpr double kOffset = 0.3;
    // With the magnitude hypot(0.1, 1) below, this angle in degrees makes each load the vector
    // (0.1, −1).
    const double kLoadAngle = std::atan2(-1.0, 0.1) * 180 / std::numbers::pi;
    Model result;
    Truss& truss = result.truss;
    const int arches = members / kMembersPerArch;
    // Neighbouring arches share a foot node, so arches + 1 feet each get a hinge.
    for (int i = 0; i <= arches; ++i) {
        Add(truss.Add(Node{i * kWidth, 0}));
        Add(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, i * kWidth, 0}));
    }
    for (int a = 0; a < arches; ++a) {
        const Point crown{(a + 0.5) * kWidth, kRise};
        Add(truss.Add(Node{crown.X, crown.Y}));
        for (double footX : {a * kWidth, (a + 1) * kWidth}) {
            const double dx = crown.X - footX;
            const double length = std::hypot(dx, kRise);
            std::vector<Point> strip = {{footX, 0}};
            for (int j = 1; j < kHalfPanels; ++j) {
                const double t = static_cast<double>(j) / kHalfPanels;
                // Odd-numbered strip points are pushed 0.3 along the unit normal (−kRise, dx) /
                // length of the foot–crown line, so no three neighbours are collinear.
                const double across = j % 2 == 1 ? kOffset : 0;
                const Point p{footX + t * dx - across * kRise / length,
                              t * kRise + across * dx / length};
                Add(truss.Add(Node{p.X, p.Y}));
                Add(truss.Add(Force{p.X, p.Y, std::hypot(0.1, 1.0), kLoadAngle}));
                strip.push_back(p);
            }
            strip.push_back(crown);
            for (std::size_t j = 0; j + 1 < strip.size(); ++j)
                AddMember(truss, strip[j], strip[j + 1]);
            // Joining each point to the one two ahead closes the chord members into a strip of
            // triangles.
            for (std::size_t j = 0; j + 2 < strip.size(); ++j)
                AddMember(truss, strip[j], strip[j + 2]);
        }
    }
    return result;
}

Model DoublyBracedModel(int members) {
    Model result;
    Truss& truss = result.truss;
    // Five members a panel plus the closing vertical: members 30000 gives 6000 panels and 30001
    // members; the bottom row is numbered before the top row.
    const int panels = members / 5;
    for (int i = 0; i <= panels; ++i)
        Add(truss.Add(Node{static_cast<double>(i), 0}));
    for (int i = 0; i <= panels; ++i)
        Add(truss.Add(Node{static_cast<double>(i), 1}));
    for (int i = 0; i < panels; ++i) {
        const double x = i;
        AddMember(truss, {x, 0}, {x + 1, 0});
        AddMember(truss, {x, 1}, {x + 1, 1});
        AddMember(truss, {x, 0}, {x, 1});
        AddMember(truss, {x, 0}, {x + 1, 1});
        AddMember(truss, {x, 1}, {x + 1, 0});
    }
    AddMember(truss, {static_cast<double>(panels), 0}, {static_cast<double>(panels), 1});
    for (int i = 1; i < panels; ++i)
        Add(truss.Add(Force{static_cast<double>(i), 0, 1, 270}));
    Add(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    Add(truss.Add(Support{SupportKind::Roller, "", false, 0, 0, static_cast<double>(panels), 0}));
    return result;
}

Model TriangulatedFieldModel(int side) {
    // A fixed seed makes the same field, the same diagonals and the same numbering on every run.
    std::mt19937 random(20240614);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    std::vector<Point> points;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            points.push_back({i + jitter(random), j + jitter(random)});
    // Points are stored row by row, so at(i, j) is grid column i, row j, before any shuffle.
    auto at = [&](int i, int j) { return points[static_cast<std::size_t>(j * side + i)]; };
    // Whether d lies inside the circle through a, b and c, taken anticlockwise.
    auto inCircle = [](Point a, Point b, Point c, Point d) {
        const double ax = a.X - d.X, ay = a.Y - d.Y, bx = b.X - d.X, by = b.Y - d.Y;
        const double cx = c.X - d.X, cy = c.Y - d.Y;
        return (ax * ax + ay * ay) * (bx * cy - by * cx) -
                   (bx * bx + by * by) * (ax * cy - ay * cx) +
                   (cx * cx + cy * cy) * (ax * by - ay * bx) >
               0;
    };
    std::vector<std::pair<Point, Point>> members;
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            if (i + 1 < side)
                members.emplace_back(at(i, j), at(i + 1, j));
            if (j + 1 < side)
                members.emplace_back(at(i, j), at(i, j + 1));
            if (i + 1 < side && j + 1 < side) {
                const Point a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
                // With jitter of at most 0.3, a, b, c keep the anticlockwise order the test needs;
                // if d lies inside their circle, the diagonal b–d is taken instead of a–c.
                if (inCircle(a, b, c, d))
                    members.emplace_back(b, d);
                else
                    members.emplace_back(a, c);
            }
        }
    }
    // Members refer to their ends by coordinates, so shuffling the node order and the member order
    // changes only the numbering, not the shape; loads and supports use the unshuffled grid
    // through at().
    std::vector<Point> shuffled = points;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    std::shuffle(members.begin(), members.end(), random);
    Model result;
    Truss& truss = result.truss;
    for (const Point& p : shuffled)
        Add(truss.Add(Node{p.X, p.Y}));
    for (const auto& [a, b] : members)
        AddMember(truss, a, b);
    for (int i = 0; i < side; ++i) {
        const Point top = at(i, side - 1);
        Add(truss.Add(Force{top.X, top.Y, 1, 270}));
    }
    const Point left = at(0, 0);
    const Point right = at(side - 1, 0);
    Add(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, left.X, left.Y}));
    Add(truss.Add(Support{SupportKind::Roller, "", false, 0, 0, right.X, right.Y}));
    return result;
}

// Every pair i < j gets a member, n(n − 1)/2 in all; the first two points carry the supports, and
// the loads start at the third.
Model CompleteGraphModel(int nodes) {
    std::mt19937 random(20240615);
    std::uniform_real_distribution<double> place(0, 100);
    Model result;
    Truss& truss = result.truss;
    std::vector<Point> points;
    for (int i = 0; i < nodes; ++i) {
        points.push_back({place(random), place(random)});
        Add(truss.Add(Node{points.back().X, points.back().Y}));
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            AddMember(truss, points[i], points[j]);
    for (std::size_t i = 2; i < points.size(); ++i)
        Add(truss.Add(Force{points[i].X, points[i].Y, 1, 270}));
    Add(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, points[0].X, points[0].Y}));
    Add(truss.Add(Support{SupportKind::Roller, "", false, 0, 0, points[1].X, points[1].Y}));
    return result;
}

// Every node and member sits at (5, 5), the members of zero length; each add still passes through
// the assert in Add.
Model PiledNodesModel(int count) {
    Model result;
    for (int i = 0; i < count; ++i)
        Add(result.truss.Add(Node{5, 5}));
    for (int i = 0; i < count; ++i)
        AddMember(result.truss, {5, 5}, {5, 5});
    return result;
}

} // namespace quervale
