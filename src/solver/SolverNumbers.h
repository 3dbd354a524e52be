// The number conventions every solver step shares: angles, force components, tolerances.
#pragma once

#include "model/Force.h"

#include <cmath>

namespace quervale {

// Angles turn into radians with this ten-digit value, never with pi at full precision, so that
// every result matches the values users of the program have always been shown.
inline constexpr double kTenDigitPi = 3.141592654;

// A force, a sum of forces or a unit direction in model co-ordinates.
struct Vector2 {
    double x = 0;
    double y = 0;
};

inline Vector2 ForceComponents(const Force& f) {
    double theta = f.Angle / 180 * kTenDigitPi;
    return {f.Magnitude * std::cos(theta), f.Magnitude * std::sin(theta)};
}

// Whether what is left over of a balance is a real imbalance rather than a trace of rounding or
// of the ten-digit constant (a load at 270 degrees keeps about 6e-10 of its size along x).
// termSize is the sum of the sizes of the terms that went into the balance, so traces that add
// up over many loads are measured against all of them.
inline bool IsImbalance(double leftover, double termSize) {
    double size = std::abs(leftover);
    return size > 0.0005 && size > 1e-9 * termSize;
}

} // namespace quervale
