// The tolerance every solver step shares for telling an imbalance from rounding.
#pragma once

#include <cmath>

namespace quervale {

// Whether what is left over of a balance is a real imbalance rather than a trace of rounding or
// of the ten-digit constant (a load at 270 degrees keeps about 6e-10 of its size along x).
// termSize is the sum of the sizes of the terms that went into the balance, so traces that add
// up over many loads are measured against all of them.
inline bool IsImbalance(double leftover, double termSize) {
    double size = std::abs(leftover);
    return size > 0.0005 && size > 1e-9 * termSize;
}

} // namespace quervale
