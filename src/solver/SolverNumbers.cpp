// The 15-digit round trip of solved values, without the detour through strings.
#include "solver/SolverNumbers.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace quervale {

namespace {

constexpr std::array<double, 23> kPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace

double SolvedValue(double raw) {
    // GeneralNumberText writes "0" for either zero, and the 15 digits of this text otherwise.
    if (raw == 0)
        return 0.0;
    if (!std::isfinite(raw))
        return raw;
    std::array<char, 32> text{};
    char* end = std::to_chars(text.data(), text.data() + text.size(), raw,
                              std::chars_format::scientific, 14)
                    .ptr;
    // d.dddddddddddddde±x: the 15 digits as a whole number, and the power of ten they take.
    const char* p = text.data();
    bool negative = *p == '-';
    if (negative)
        ++p;
    std::uint64_t digits = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    ++p;
    bool negativeExponent = *p == '-';
    int exponent = 0;
    std::from_chars(p + 1, end, exponent);
    int scale = (negativeExponent ? -exponent : exponent) - 14;
    // The digits (below 10^15) and the powers of ten up to 10^22 are exact doubles, so one
    // multiplication or division gives the double nearest to the decimal, as reading it does.
    if (scale >= -22 && scale <= 22) {
        auto whole = static_cast<double>(digits);
        double value = scale >= 0 ? whole * kPowers[static_cast<std::size_t>(scale)]
                                  : whole / kPowers[static_cast<std::size_t>(-scale)];
        return negative ? -value : value;
    }
    double value = raw;
    auto read = std::from_chars(text.data(), end, value);
    return read.ec == std::errc() ? value : raw;
}

} // namespace quervale
