// SPDX-License-Identifier: GPL-3.0-or-later
// A point load: magnitude and direction in degrees, anticlockwise from +x.
#pragma once

#include "model/Point.h"

namespace quervale {

struct Force {
    double X = 0;
    double Y = 0;
    double Magnitude = 0; // a negative value acts against Angle
    double Angle = 0;

    Point point() const { return {X, Y}; }
};

} // namespace quervale
