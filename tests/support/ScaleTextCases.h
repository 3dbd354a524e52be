// SPDX-License-Identifier: GPL-3.0-or-later
// Scale texts and the scale each gives, for the view and for the settings window's field.
#pragma once

namespace quervale {

struct ScaleTextCase {
    const char* text;
    bool accepted;
    int scale; // the scale afterwards, starting from 1000
};

// Halves round to even; a leading number is read; a text that gives no scale from 1 to the
// largest 32-bit integer is refused and leaves the scale as it was.
inline constexpr ScaleTextCase kScaleTextCases[] = {
    {"1000", true, 1000},
    {"2.5", true, 2},
    {"3.5", true, 4},
    {"1000.5", true, 1000},
    {"1001.5", true, 1002},
    {"750 twips", true, 750},
    {"abc", false, 1000},
    {"", false, 1000},
    {"0.4", false, 1000},
    {"-5", false, 1000},
    {"2147483647", true, 2147483647},
    {"2147483648", false, 1000},
    {"1e999", false, 1000},
};

} // namespace quervale
