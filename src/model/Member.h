// SPDX-License-Identifier: GPL-3.0-or-later
// A straight bar between two stored points, with the axial force of the last solve.
#pragma once

#include "model/Point.h"

#include <cmath>

namespace quervale {

// A member stores the points of its ends, never node numbers: it belongs to whichever nodes
// stand at those points when it is looked at.
struct Member {
    // The member's own EA when finite and above zero; otherwise (0 in every older file) the
    // model's default. Any value read is kept as read, so the file keeps it.
    double Reserved = 0;
    Point End1;
    Point End2;
    double Thrust = 0; // positive is tension
};

// Without squaring, which would overflow for ends 1E+155 apart and vanish for ends 1E-170 apart.
inline double MemberLength(const Member& m) {
    return std::hypot(m.End2.X - m.End1.X, m.End2.Y - m.End1.Y);
}

// The stiffness EA the member is solved with.
inline double MemberEa(const Member& m, double defaultEa) {
    return std::isfinite(m.Reserved) && m.Reserved > 0 ? m.Reserved : defaultEa;
}

} // namespace quervale
