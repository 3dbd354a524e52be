// SPDX-License-Identifier: GPL-3.0-or-later
// The truss of examples/triangle.qvf, built in memory for tests that need a small solvable one.
#pragma once

#include "model/Truss.h"

namespace quervale {

// Nodes (0, 0), (4, 0) and (2, 2), three members round them, 10 downward at the apex, a hinge
// at the first node and a roller at the second.
inline Truss TriangleTruss() {
    Truss truss;
    const Point points[] = {{0, 0}, {4, 0}, {2, 2}};
    for (const Point& p : points)
        (void)truss.Add(Node{p.X, p.Y});
    (void)truss.Add(Member{0, points[0], points[1], 0});
    (void)truss.Add(Member{0, points[1], points[2], 0});
    (void)truss.Add(Member{0, points[2], points[0], 0});
    (void)truss.Add(Force{2, 2, 10, 270});
    (void)truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0});
    (void)truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 4, 0});
    return truss;
}

} // namespace quervale
