// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of unit names and stiffnesses.
#include "model/SettingValues.h"

#include <cmath>

namespace quervale {

namespace {

// The length of the UTF-8 sequence that starts with this byte; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char c) {
    return c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
}

} // namespace

std::optional<std::string> UnitTextRefusal(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = SequenceLength(c);
        if (length == 0 || i + length > text.size())
            return "is not UTF-8 text";
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return "is not UTF-8 text";
        // C0 and DEL, then C1 (U+0080 to U+009F, two bytes starting 0xC2).
        if (c < 0x20 || c == 0x7F || (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0))
            return "holds a control character";
        i += length;
    }
    if (count > kMaxUnitCharacters)
        return "is longer than " + std::to_string(kMaxUnitCharacters) + " characters";
    return std::nullopt;
}

std::string WithUnit(std::string_view name, std::string_view unit) {
    std::string out(name);
    if (!unit.empty()) {
        out += " (";
        out += unit;
        out += ')';
    }
    return out;
}

bool IsUsableEa(double value) {
    return std::isfinite(value) && value > 0;
}

} // namespace quervale
