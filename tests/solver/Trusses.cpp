// SPDX-License-Identifier: GPL-3.0-or-later
// Test trusses and an independent check that the solved forces balance at every joint.
#include "Trusses.h"

#include "model/Geometry.h"
#include "results/ReportText.h"
#include "solver/Solve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace quervale::test {

// Builds small test trusses into the program's own model and checks solved ones. Build turns node
// numbers into points and adds nodes, members, loads and supports in that order. Pratt lays out a
// Pratt truss by node index. LargestJointImbalance sums loads, support reactions and member
// thrusts at each node. SolveReport solves a model, writes the results into it and returns the
// report text.
quervale::Truss Truss::Build() const {
    quervale::Truss model;
    for (const Node& node : nodes)
        EXPECT_TRUE(model.Add(node));
    // Member end 0 becomes a point near (1e6, 1e6) far from the test nodes; End1 and End2 get
    // offsets 0 and 1, so a 0–0 member still has length 1.
    auto end = [&](int node, double offset) {
        return node != 0 ? model.node(node).point() : Point{1e6 + offset, 1e6};
    };
    for (const auto& [from, to] : members)
        EXPECT_TRUE(model.Add(Member{0, end(from, 0), end(to, 1), 0}));
    for (const Load& load : loads) {
        Point at = load.node != 0 ? model.node(load.node).point() : load.point;
        EXPECT_TRUE(model.Add(Force{at.X, at.Y, load.magnitude, load.angle}));
    }
    for (const Bearing& bearing : supports) {
        const Node& at = model.node(bearing.node);
        Support support;
        SetKindFromWord(support, bearing.kind);
        support.X = at.X;
        support.Y = at.Y;
        EXPECT_TRUE(model.Add(support));
    }
    return model;
}

Truss Pratt(int panels, double width, double height, double load) {
    Truss truss;
    int n = panels;
    auto bottom = [](int i) { return i + 1; };
    // With n = 4, bottom nodes B0…B4 are numbers 1…5 and top(1) = 6.
    auto top = [n](int i) { return n + 1 + i; };
    for (int i = 0; i <= n; ++i)
        truss.nodes.push_back({i * width, 0});
    for (int i = 1; i < n; ++i)
        truss.nodes.push_back({i * width, height});
    for (int i = 0; i < n; ++i)
        truss.members.emplace_back(bottom(i), bottom(i + 1));
    for (int i = 1; i < n - 1; ++i)
        truss.members.emplace_back(top(i), top(i + 1));
    truss.members.emplace_back(bottom(0), top(1));
    truss.members.emplace_back(top(n - 1), bottom(n));
    for (int i = 1; i < n; ++i)
        truss.members.emplace_back(bottom(i), top(i));
    // For n = 4: p = 2 gives T1–B2 and p = 3 gives T3–B2, so both diagonals slope down toward the
    // middle node B2.
    for (int p = 2; p < n; ++p) {
        if (2 * p <= n)
            truss.members.emplace_back(top(p - 1), bottom(p));
        else
            truss.members.emplace_back(top(p), bottom(p - 1));
    }
    for (int i = 1; i < n; ++i)
        truss.loads.push_back({bottom(i), load, 270});
    truss.supports = {{"hinge", bottom(0)}, {"roller", bottom(n)}};
    return truss;
}

double LargestJointImbalance(const quervale::Truss& model) {
    double largest = 0;
    for (int m = 1; m <= model.nodeCount(); ++m) {
        const Node& p = model.node(m);
        double x = 0;
        double y = 0;
        for (int i = 1; i <= model.forceCount(); ++i) {
            const Force& f = model.force(i);
            // Coordinates must match exactly, so a load counts at a node only when it was placed
            // on that node's point.
            if (f.X == p.X && f.Y == p.Y) {
                x += ForceComponents(f).x;
                y += ForceComponents(f).y;
            }
        }
        for (int s = 1; s <= model.supportCount(); ++s) {
            const Support& support = model.support(s);
            if (support.X == p.X && support.Y == p.Y) {
                // Only hinges add H; V is subtracted from the y sum.
                x += IsHinge(support) ? support.H : 0;
                y -= support.V;
            }
        }
        for (int k = 1; k <= model.memberCount(); ++k) {
            const Member& member = model.member(k);
            // A member touching neither end gets far = p, so its zero length skips it below.
            Point far = SamePoint(member.End1, p.point())   ? member.End2
                        : SamePoint(member.End2, p.point()) ? member.End1
                                                            : p.point();
            double length = std::hypot(far.X - p.X, far.Y - p.Y);
            if (length == 0)
                continue;
            x += member.Thrust * (far.X - p.X) / length;
            y += member.Thrust * (far.Y - p.Y) / length;
        }
        largest = std::max({largest, std::abs(x), std::abs(y)});
    }
    return largest;
}

std::string SolveReport(quervale::Truss& truss, SolveResult* found) {
    SolveResult result = Solve(truss);
    // Results are written into the truss before the report is built from it; result moves out only
    // after ReportText has used it.
    ApplySolveResult(result, truss);
    std::string report = ReportText(result, truss);
    if (found != nullptr)
        *found = std::move(result);
    return report;
}

} // namespace quervale::test
