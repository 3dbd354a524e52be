// SPDX-License-Identifier: GPL-3.0-or-later
// Where and how large the truss is drawn: the canvas origin and the scale with its text.
#pragma once

#include "model/Point.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quervale {

// The scale (twips per model unit) always follows its text; a text that gives no usable scale
// is kept as text but leaves the scale at its last usable value.
class View {
public:
    double originX() const { return originX_; }
    double originY() const { return originY_; }
    void SetOrigin(double x, double y);
    // The model point (y up) at (x, y) twips on the canvas (y down).
    Point ModelPointAt(double x, double y) const {
        return {(x - originX_) / scale_, (originY_ - y) / scale_};
    }

    std::int32_t scale() const { return scale_; }
    const std::string& scaleText() const { return scaleText_; }
    // Takes the text and derives the scale from it: the text read as a number, rounded halves
    // to even, when that lies from 1 to the largest 32-bit integer. Returns whether it did.
    bool SetScaleText(std::string_view text);
    bool scaleAccepted() const { return scaleAccepted_; }
    // Zoom, pan and fit: the origin and a usable scale at once, the text following the scale.
    void SetPlace(double originX, double originY, std::int32_t scale);

private:
    double originX_ = 0;
    double originY_ = 0;
    std::int32_t scale_ = 1000;
    std::string scaleText_ = "1000";
    bool scaleAccepted_ = true;
};

} // namespace quervale
