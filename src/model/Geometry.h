// Directions and force components in model co-ordinates, shared by the solver and the drawing.
#pragma once

#include "model/Force.h"

#include <cmath>

namespace quervale {

// Angles turn into radians with this ten-digit value, never with pi at full precision, so that
// every result matches the values users of the program have always been shown.
inline constexpr double kTenDigitPi = 3.141592654;

inline double Radians(double degrees) {
    return degrees / 180 * kTenDigitPi;
}

// A force, a sum of forces or a unit direction in model co-ordinates.
struct Vector2 {
    double x = 0;
    double y = 0;
};

inline Vector2 ForceComponents(const Force& f) {
    double theta = Radians(f.Angle);
    return {f.Magnitude * std::cos(theta), f.Magnitude * std::sin(theta)};
}

} // namespace quervale
