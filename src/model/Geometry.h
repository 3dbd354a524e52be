// SPDX-License-Identifier: GPL-3.0-or-later
// Directions and force components in model co-ordinates, shared by the solver and the drawing.
#pragma once

#include "model/Force.h"

#include <cmath>
#include <numbers>

namespace quervale {

inline double Radians(double degrees) {
    return degrees / 180 * std::numbers::pi;
}

// A force, a sum of forces or a unit direction in model co-ordinates.
struct Vector2 {
    double x = 0;
    double y = 0;
};

// The unit vector at an angle in degrees, anticlockwise from +x. The angle is reduced into
// [-180, 180] first, which is exact, so that 270, -90 and 630 are one direction. Whole quarter
// turns give exact components: a rounded pi would leave a load at 270 a sideways part of 1e-16
// of its size, which a roller cannot hold and a slender truss multiplies.
inline Vector2 Direction(double degrees) {
    const double turn = std::remainder(degrees, 360.0);
    if (turn == 0)
        return {1, 0};
    if (turn == 90)
        return {0, 1};
    if (turn == -90)
        return {0, -1};
    if (turn == 180 || turn == -180)
        return {-1, 0};
    const double theta = Radians(turn);
    return {std::cos(theta), std::sin(theta)};
}

inline Vector2 ForceComponents(const Force& f) {
    const Vector2 d = Direction(f.Angle);
    return {f.Magnitude * d.x, f.Magnitude * d.y};
}

} // namespace quervale
