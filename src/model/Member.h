// A straight bar between two stored points, with the axial force of the last solve.
#pragma once

#include "model/Node.h"

#include <cmath>

namespace quervale {

struct Member {
    double Reserved = 0; // kept only so that save files keep the value they were given
    Node End1;
    Node End2;
    double Thrust = 0; // positive is tension
};

inline double MemberLength(const Member& m) {
    return std::pow(std::pow(m.End2.Y - m.End1.Y, 2) + std::pow(m.End2.X - m.End1.X, 2), 0.5);
}

} // namespace quervale
