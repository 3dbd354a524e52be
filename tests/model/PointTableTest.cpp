// SPDX-License-Identifier: GPL-3.0-or-later
// The point table answers as the truss's own scans do.
#include "model/PointTable.h"

#include <gtest/gtest.h>

namespace quervale {
namespace {

TEST(PointTable, AgreesWithTheTrusssScans) {
    Truss truss;
    const Node points[] = {{0, 0}, {4, 0}, {2, 2}, {4, 0}, {-0.0, 0}, {12, 1}, {2, 2}};
    for (const Node& p : points)
        ASSERT_TRUE(truss.AddNode(p));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(truss.AddNode({100.0 + i, 0}));
    PointTable table(truss);

    const Point probes[] = {{0, 0}, {4, 0}, {2, 2}, {12, 1}, {7, 7}, {0.0, -0.0}, {104, 0}};
    for (const Point& a : probes) {
        EXPECT_EQ(table.Find(a), truss.FindNode(a));
        for (const Point& b : probes) {
            Member m{0, a, b, 0};
            EXPECT_EQ(table.MemberName(m), truss.MemberName(m)) << a.X << "," << b.X;
        }
    }
}

} // namespace
} // namespace quervale
