// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in text, read and written the same way everywhere and whatever the user's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quervale {

// The number at the start of a text. Blanks, tabs and line feeds are skipped wherever they
// stand; reading stops at the first character that cannot continue the number; a text without
// a leading number reads as 0. Gives no value when the number is not a usable double (too
// large for one), so that callers can refuse it instead of storing infinity; but a number up
// to 1.79769313486232E+308, the largest double as 15 significant digits write it, reads as the
// largest double, so that whatever was saved opens again.
std::optional<double> ReadNumber(std::string_view text);

// A number that is the whole text, read by the same rule: blanks around and among its
// characters are passed over, and a text of blanks alone is 0. Anything else, letters after
// the number, "NaN" or "Infinity" among them, makes the text not a number.
struct WholeNumber {
    enum class Kind { Number, NotANumber, NotUsable };
    Kind kind = Kind::Number;
    double value = 0;
};
WholeNumber ReadWholeNumber(std::string_view text);

// As ReadNumber, but a text without a leading number (letters, a lone sign, nothing) gives no
// value instead of 0: for answers the user typed, where 0 would be a guess.
std::optional<double> ReadLeadingNumber(std::string_view text);

// 15 significant digits, "." as the decimal point, E notation with a signed exponent of at
// least two digits below 1E-04 and from 1E+15 on; zero, negative zero included, is "0". A value
// past the largest double, such as the length between nodes 1.5E+308 either side of 0, is "too
// large", and one that is no number "not a number": words that no program reads as a number.
std::string GeneralNumberText(double value);
std::string GeneralNumberText(std::int64_t value);
inline std::string GeneralNumberText(int value) {
    return GeneralNumberText(static_cast<std::int64_t>(value));
}

// The double that GeneralNumberText(value) reads back as: results are stored as they read back
// from 15 significant digits, so a save file or a copied report gives exactly the stored value.
double FifteenDigitValue(double value);

// Nearest whole number, a value exactly halfway going to the even neighbour.
double RoundHalfEven(double value);

// Multiply by 10^n, round halves to even, divide by 10^n; a value too large to have
// decimals comes back as it is.
double RoundToDecimals(double value, int decimals);

// GeneralNumberText(RoundToDecimals(value, decimals)), written straight from the rounded
// number of 10^-n steps where that gives the same text: the fast way to show many values.
std::string RoundedNumberText(double value, int decimals);

} // namespace quervale
