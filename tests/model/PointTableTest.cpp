// SPDX-License-Identifier: GPL-3.0-or-later
// The point table answers as the truss's own scans do.
#include "model/PointTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace quervale {
namespace {

TEST(PointTable, AgreesWithTheTrusssScans) {
    Truss truss;
    // Duplicates are included, {4, 0} and {2, 2} twice and {-0.0, 0} beside {0, 0}. Add must
    // accept each of them.
    const Node points[] = {{0, 0}, {4, 0}, {2, 2}, {4, 0}, {-0.0, 0}, {12, 1}, {2, 2}};
    for (const Node& p : points)
        ASSERT_TRUE(truss.Add(p));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(truss.Add(Node{100.0 + i, 0}));
    PointTable table(truss);

    // {7, 7} matches no node, and {0.0, -0.0} checks that a signed zero finds the node at the
    // origin.
    const Point probes[] = {{0, 0}, {4, 0}, {2, 2}, {12, 1}, {7, 7}, {0.0, -0.0}, {104, 0}};
    for (const Point& p : probes) {
        EXPECT_EQ(table.Find(p), truss.FindNode(p)) << p.X << "," << p.Y;
        std::vector<int> there;
        // Nodes are numbered from 1; the loop collects every node at the probe, in ascending
        // order.
        for (int n = 1; n <= truss.nodeCount(); ++n)
            if (SamePoint(truss.node(n).point(), p))
                there.push_back(n);
        std::span<const int> found = table.NodesAt(table.Find(p));
        EXPECT_EQ(std::vector<int>(found.begin(), found.end()), there) << p.X << "," << p.Y;
    }
    // Each node's point index must be the one FindNode returns for that node's point.
    for (int n = 1; n <= truss.nodeCount(); ++n)
        EXPECT_EQ(table.PointOfNode(n), truss.FindNode(truss.node(n).point())) << n;
}

} // namespace
} // namespace quervale
