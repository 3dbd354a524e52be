// A pin joint of the truss, and the exact point comparison every part of the program shares.
#pragma once

namespace quervale {

struct Node {
    double X = 0;
    double Y = 0;
};

// Points are compared exactly: a member, force or support belongs to a joint only where the
// co-ordinates are equal, so snapped and typed points never merge by accident.
inline bool SameNode(const Node& a, const Node& b) {
    return a.X == b.X && a.Y == b.Y;
}

} // namespace quervale
