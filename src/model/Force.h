// A point load: magnitude and direction in degrees, anticlockwise from +x.
#pragma once

namespace quervale {

struct Force {
    double X = 0;
    double Y = 0;
    double Magnitude = 0;
    double Angle = 0;
};

} // namespace quervale
