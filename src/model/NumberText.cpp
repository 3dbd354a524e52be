// Reading and writing numbers in text, and rounding halves to even.
#include "model/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quervale {

namespace {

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
        }
    }
    return token;
}

} // namespace

std::optional<double> ReadNumber(std::string_view text) {
    Token token = Scan(text);
    if (!token.hasDigits)
        return 0.0;
    double value = 0;
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    std::errc error = std::from_chars(first, last, value, std::chars_format::general).ec;
    if (error == std::errc::result_out_of_range) {
        if (token.hasSignificant && token.magnitude > 0)
            return std::nullopt;
        return token.negative ? -0.0 : 0.0;
    }
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string GeneralNumberText(std::int64_t value) {
    return std::to_string(value);
}

std::string GeneralNumberText(double value) {
    if (value == 0 || !std::isfinite(value)) {
        if (std::isnan(value))
            return "NaN";
        if (std::isinf(value))
            return value > 0 ? "Infinity" : "-Infinity";
        return "0";
    }
    // d.dddddddddddddde±x: the value rounded to 15 significant digits, with its exponent.
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, 14);
    (void)error;
    std::string_view scientific(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    bool negative = scientific.front() == '-';
    if (negative)
        scientific.remove_prefix(1);
    std::size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c != '.')
            digits.push_back(c);
    int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (negative)
        out.push_back('-');
    if (exponent < -4 || exponent >= 15) {
        out.push_back(digits.front());
        if (digits.size() > 1)
            out.append(".").append(digits, 1);
        out.append(exponent < 0 ? "E-" : "E+");
        int size = std::abs(exponent);
        if (size < 10)
            out.push_back('0');
        out.append(std::to_string(size));
        return out;
    }
    if (exponent < 0) {
        out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
        return out;
    }
    auto integerLength = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerLength) {
        out.append(digits).append(integerLength - digits.size(), '0');
        return out;
    }
    out.append(digits, 0, integerLength).append(".").append(digits, integerLength);
    return out;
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
    double factor = std::pow(10.0, decimals);
    return RoundHalfEven(value * factor) / factor;
}

} // namespace quervale
