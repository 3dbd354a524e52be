// SPDX-License-Identifier: GPL-3.0-or-later
// A colour as the drawing surfaces take it: red, green and blue from 0 to 255.
#pragma once

#include <cstdint>

namespace quervale {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};

} // namespace quervale
