// SPDX-License-Identifier: GPL-3.0-or-later
// The origin, and the scale derived from its text.
#include "model/View.h"

#include "model/NumberText.h"

#include <cassert>
#include <limits>
#include <optional>

namespace quervale {

namespace {

// A text without a leading number reads as 0 and rounds to 0, so it is refused like any value
// below 1. Examples: "2.5" gives 2, "3.5" gives 4, "0.4" is refused.
std::optional<std::int32_t> UsableScaleOf(std::string_view text) {
    std::optional<double> number = ReadNumber(text);
    if (!number)
        return std::nullopt;
    double scale = RoundHalfEven(*number);
    if (scale < 1 || scale > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(scale);
}

} // namespace

void View::SetOrigin(double x, double y) {
    originX_ = x;
    originY_ = y;
}

void View::SetPlace(double originX, double originY, std::int32_t scale) {
    assert(scale >= 1);
    SetOrigin(originX, originY);
    scaleText_ = std::to_string(scale);
    scale_ = scale;
    scaleAccepted_ = true;
}

bool View::SetScaleText(std::string_view text) {
    // The text is kept even when refused, so the user's typing stays as typed.
    scaleText_ = std::string(text);
    std::optional<std::int32_t> derived = UsableScaleOf(scaleText_);
    scaleAccepted_ = derived.has_value();
    // A refused text leaves scale_ at its last usable value.
    if (scaleAccepted_)
        scale_ = *derived;
    return scaleAccepted_;
}

} // namespace quervale
