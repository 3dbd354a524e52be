// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing numbers in text, and rounding halves to even.
#include "model/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace quervale {

namespace {

// Powers of ten up to 1e22 are exact doubles, as pow would give them, without its cost.
constexpr std::array<double, 23> kPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Enough for any double in any of the forms below: "-1.79769313486232e+308" and the like.
using NumberBuffer = std::array<char, 32>;

bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Copies the longest prefix that forms a number, without the skipped characters, in the form
// std::from_chars takes (no leading "+"). Returns the decimal exponent of the first significant
// digit as a rough magnitude, used to tell overflow from underflow.
struct Token {
    std::string text;
    bool negative = false;
    long magnitude = 0;
    bool hasDigits = false;
    bool hasSignificant = false;
    // Whether the number is all the text holds, skipped characters aside; a text of nothing
    // but skipped characters is whole, and has no digits.
    bool whole = false;
};

Token Scan(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsSkipped(c))
            compact.push_back(c);

    Token token;
    std::size_t i = 0;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) {
        token.negative = compact[i] == '-';
        ++i;
    }
    if (token.negative)
        token.text.push_back('-');
    token.whole = compact.empty();
    long integerDigits = 0;
    long leadingFractionZeros = 0;
    bool seenPoint = false;
    for (; i < compact.size(); ++i) {
        char c = compact[i];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            token.text.push_back(c);
            continue;
        }
        if (!IsDigit(c))
            break;
        token.hasDigits = true;
        token.text.push_back(c);
        if (c != '0')
            token.hasSignificant = true;
        if (!seenPoint && token.hasSignificant)
            ++integerDigits;
        if (seenPoint && !token.hasSignificant)
            ++leadingFractionZeros;
    }
    if (!token.hasDigits)
        return token;
    token.whole = i == compact.size();
    token.magnitude = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);

    if (i < compact.size() && (compact[i] == 'e' || compact[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) {
            negativeExponent = compact[j] == '-';
            ++j;
        }
        if (j < compact.size() && IsDigit(compact[j])) {
            token.text.push_back('e');
            if (negativeExponent)
                token.text.push_back('-');
            long exponent = 0;
            for (; j < compact.size() && IsDigit(compact[j]); ++j) {
                token.text.push_back(compact[j]);
                if (exponent < 1000000)
                    exponent = exponent * 10 + (compact[j] - '0');
            }
            token.magnitude += negativeExponent ? -exponent : exponent;
            token.whole = j == compact.size();
        }
    }
    return token;
}

// The common case, a number written as the program writes it with nothing else on the text,
// read without building a copy of it. Nothing here decides a value the full rule would decide
// otherwise: whatever is not plainly a whole number in from_chars's own form (which takes no
// leading "+") goes the long way.
std::optional<double> ReadPlainNumber(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && IsSkipped(text[first]))
        ++first;
    std::size_t last = text.size();
    while (last > first && IsSkipped(text[last - 1]))
        --last;
    if (first == last)
        return std::nullopt;
    for (std::size_t i = first; i < last; ++i) {
        char c = text[i];
        if (!(IsDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    }
    double value = 0;
    auto [end, error] =
        std::from_chars(text.data() + first, text.data() + last, value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Whether a number too large for a double is no larger than the largest double written to 15
// significant digits, 1.79769313486232E+308: the text that every program writing 15 digits
// gives for the largest double, and which rounds up past it. Compared digit by digit, since the
// value itself has no double.
bool IsLargestDoubleRoundedUp(const Token& token) {
    if (token.magnitude != std::numeric_limits<double>::max_exponent10)
        return false;
    std::string_view number(token.text);
    number = number.substr(0, number.find('e'));
    std::size_t first = number.find_first_of("123456789");
    std::size_t last = number.find_last_of("123456789");
    // Without leading or trailing zeros and without the point, the order of the digit strings
    // is the order of the values, both having their first digit at 10^308.
    std::string digits;
    for (char c : number.substr(first, last - first + 1))
        if (c != '.')
            digits.push_back(c);
    return digits <= "179769313486232";
}

// The value of a scanned number: none when it is too large for a double, 0 without digits.
std::optional<double> ValueOf(const Token& token) {
    if (!token.hasDigits)
        return 0.0;
    double value = 0;
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    std::errc error = std::from_chars(first, last, value, std::chars_format::general).ec;
    if (error == std::errc::result_out_of_range) {
        if (token.hasSignificant && token.magnitude > 0) {
            // A saved largest double must open again: it is that double, not one past it.
            if (!IsLargestDoubleRoundedUp(token))
                return std::nullopt;
            constexpr double kLargest = std::numeric_limits<double>::max();
            return token.negative ? -kLargest : kLargest;
        }
        return token.negative ? -0.0 : 0.0;
    }
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> ReadNumber(std::string_view text) {
    if (std::optional<double> plain = ReadPlainNumber(text))
        return plain;
    return ValueOf(Scan(text));
}

WholeNumber ReadWholeNumber(std::string_view text) {
    if (std::optional<double> plain = ReadPlainNumber(text))
        return {WholeNumber::Kind::Number, *plain};
    Token token = Scan(text);
    if (!token.whole)
        return {WholeNumber::Kind::NotANumber, 0};
    std::optional<double> value = ValueOf(token);
    if (!value)
        return {WholeNumber::Kind::NotUsable, 0};
    return {WholeNumber::Kind::Number, *value};
}

std::optional<double> ReadLeadingNumber(std::string_view text) {
    if (!Scan(text).hasDigits)
        return std::nullopt;
    return ReadNumber(text);
}

std::string GeneralNumberText(std::int64_t value) {
    return std::to_string(value);
}

std::string GeneralNumberText(double value) {
    if (value == 0)
        return "0";
    if (std::isnan(value))
        return "not a number";
    if (std::isinf(value))
        return "too large";
    // printf's %.15g: 15 significant digits without trailing zeros, E notation below 1e-04 and
    // from 1e+15 on with a signed exponent of at least two digits.
    NumberBuffer text;
    char* end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 15)
            .ptr;
    std::replace(text.data(), end, 'e', 'E');
    return std::string(text.data(), end);
}

double FifteenDigitValue(double value) {
    if (value == 0)
        return 0.0;
    if (!std::isfinite(value))
        return value;
    // The same 15 digits in a form from_chars reads straight back.
    NumberBuffer text;
    char* end = std::to_chars(text.data(), text.data() + text.size(), value,
                              std::chars_format::scientific, 14)
                    .ptr;
    double back = 0;
    if (std::from_chars(text.data(), end, back).ec == std::errc())
        return back;
    // Beyond the normal doubles reading has a rule of its own for what from_chars refuses.
    return ReadNumber(GeneralNumberText(value)).value_or(value);
}

double RoundHalfEven(double value) {
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff < 0.5)
        return floor;
    if (diff > 0.5)
        return floor + 1;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

double RoundToDecimals(double value, int decimals) {
    // From 2^52 on every double is whole, so it already has any number of decimals; scaling it
    // could pass the largest double and give infinity.
    if (decimals >= 0 && !(std::abs(value) < 0x1p52))
        return value;
    double factor = decimals >= 0 && decimals < static_cast<int>(kPowers.size())
                        ? kPowers[static_cast<std::size_t>(decimals)]
                        : std::pow(10.0, decimals);
    return RoundHalfEven(value * factor) / factor;
}

std::string RoundedNumberText(double value, int decimals) {
    // With at most 4 decimals and fewer than 10^15 steps, the rounded value has at most 15
    // significant digits and no E notation, and the double nearest to it is closer to it than
    // half a unit in its 15th digit: its general number text is these digits.
    if (decimals >= 0 && decimals <= 4) {
        double steps = RoundHalfEven(value * kPowers[static_cast<std::size_t>(decimals)]);
        if (std::abs(steps) < 1e15) {
            auto whole = static_cast<std::int64_t>(steps);
            if (whole == 0)
                return "0";
            std::uint64_t size =
                whole < 0 ? static_cast<std::uint64_t>(-whole) : static_cast<std::uint64_t>(whole);
            std::array<char, 24> digits{};
            char* end = std::to_chars(digits.data(), digits.data() + digits.size(), size).ptr;
            auto count = static_cast<std::size_t>(end - digits.data());
            auto fraction = static_cast<std::size_t>(decimals);
            std::string out = whole < 0 ? "-" : "";
            if (count > fraction)
                out.append(digits.data(), count - fraction);
            else
                out.push_back('0');
            std::size_t last = count;
            while (last > 0 && count - last < fraction && digits[last - 1] == '0')
                --last;
            if (count - last < fraction) {
                out.push_back('.');
                out.append(fraction - std::min(count, fraction), '0');
                std::size_t first = count > fraction ? count - fraction : 0;
                out.append(digits.data() + first, last - first);
            }
            return out;
        }
    }
    return GeneralNumberText(RoundToDecimals(value, decimals));
}

} // namespace quervale
