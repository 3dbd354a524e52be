// SPDX-License-Identifier: GPL-3.0-or-later
// A point in model units (x to the right, y upward), and the exact comparison every part shares.
#pragma once

namespace quervale {

struct Point {
    double X = 0;
    double Y = 0;
};

// Points are compared exactly: a member, force or support belongs to a joint only where the
// co-ordinates are equal, so snapped and typed points never merge by accident.
inline bool SamePoint(const Point& a, const Point& b) {
    return a.X == b.X && a.Y == b.Y;
}

} // namespace quervale
