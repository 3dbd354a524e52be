// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, writing and rounding numbers: the rules every value on screen and on disk follows.
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <vector>

namespace quervale {
namespace {

// Each text is paired with the exact double it must read as; the checks compare with EXPECT_EQ,
// not within a tolerance.
struct ReadCase {
    const char* text;
    double expected;
};

// The cases fix the reading rules. Spaces, tabs and newlines are skipped even between digits, so
// "1 000" reads 1000. A comma or a second point ends the number, so "1,5" reads 1. An exponent
// mark with no digits after it is dropped. Empty or unreadable text gives 0 rather than no value,
// and an underflowing exponent gives 0.
TEST(ReadNumber, TakesTheLeadingNumberAndIgnoresTheRest) {
    const ReadCase cases[] = {
        {"12abc", 12},    {"1,5", 1},      {".5", 0.5},   {"1 000", 1000},    {"", 0},
        {"abc", 0},       {"-", 0},        {"2e3", 2000}, {"+7", 7},          {"-2.5", -2.5},
        {" \t4\n2 ", 42}, {"1e", 1},       {"1e+", 1},    {"3E-2", 0.03},     {"1.2.3", 1.2},
        {"5.", 5},        {"-.25", -0.25}, {"1e-999", 0}, {"0.0001", 0.0001}, {"1000 twips", 1000},
    };
    for (const auto& c : cases) {
        std::optional<double> value = ReadNumber(c.text);
        // ASSERT stops the whole test at the first case with no value, before it is dereferenced
        // on the next line.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.expected) << c.text;
    }
}

// Only a result too large for a double gives no value. The last text is one string joined from
// three literals: its exponent 300 alone is in range, but its long run of digits carries the value
// past the largest double.
TEST(ReadNumber, RefusesWhatNoDoubleHolds) {
    for (const char* text : {"1e999", "-1e999", "9e308",
                             "1"
                             "00000000000000000000000000000000"
                             "0e300"})
        EXPECT_FALSE(ReadNumber(text).has_value()) << text;
}

// The largest double written to 15 digits rounds up past it; that text, and anything between
// it and the largest double, is the largest double, and nothing larger is.
TEST(ReadNumber, TakesTheLargestDoubleAsFifteenDigitsWriteIt) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    const ReadCase largest[] = {
        {"1.79769313486232E+308", kLargest},        {"-1.79769313486232E+308", -kLargest},
        {"1.7976931348623158e308", kLargest},       {"179769313486232000e291", kLargest},
        {" 1 .797 693 134 862 32E+308 ", kLargest}, {"0.000179769313486232e312", kLargest},
        {"1.7976931348623157e308", kLargest},
    };
    // Every accepted spelling must be taken the same way by ReadWholeNumber, so both readers keep
    // the same upper limit.
    for (const ReadCase& c : largest) {
        EXPECT_EQ(ReadNumber(c.text), c.expected) << c.text;
        WholeNumber whole = ReadWholeNumber(c.text);
        EXPECT_EQ(whole.kind, WholeNumber::Kind::Number) << c.text;
        EXPECT_EQ(whole.value, c.expected) << c.text;
    }
    // These texts lie past the 15-digit spelling, some only in a late digit such as
    // "1.797693134862320001E+308". Both readers refuse them; ReadWholeNumber calls them NotUsable,
    // not NotANumber, because they are well-formed numbers.
    for (const char* text :
         {"1.797693134862321E+308", "-1.797693134862320001E+308", "1.79769313486233E+308",
          "1.8E+308", "17.9769313486232E+308", "1.79769313486232E+309"}) {
        EXPECT_FALSE(ReadNumber(text).has_value()) << text;
        EXPECT_EQ(ReadWholeNumber(text).kind, WholeNumber::Kind::NotUsable) << text;
    }
    // Writing the largest double gives a text that reads back to exactly that double.
    EXPECT_EQ(ReadNumber(GeneralNumberText(kLargest)), kLargest);
}

// The same rule as ReadNumber, for texts that must be a number and nothing else: a save
// file's number lines.
TEST(ReadWholeNumber, IsANumberOnlyWhenNothingFollowsIt) {
    using Kind = WholeNumber::Kind;
    // The value is checked only for cases whose kind is Number.
    struct Case {
        const char* text;
        Kind kind;
        double value;
    };
    // Unlike ReadNumber, anything left after the number makes the text NotANumber, a carriage
    // return included. Blank text is still the number 0, and a space after the sign is skipped, so
    // "- 5" reads -5.
    const Case cases[] = {
        {"", Kind::Number, 0},
        {" \t ", Kind::Number, 0},
        {"-2.5", Kind::Number, -2.5},
        {" 1 000 ", Kind::Number, 1000},
        {"+7", Kind::Number, 7},
        {"- 5", Kind::Number, -5},
        {"1E+15", Kind::Number, 1e15},
        {"3E-2", Kind::Number, 0.03},
        {"5.", Kind::Number, 5},
        {".5", Kind::Number, 0.5},
        {"1e-999", Kind::Number, 0},
        {"1e999", Kind::NotUsable, 0},
        {"-1e999", Kind::NotUsable, 0},
        {"12abc", Kind::NotANumber, 0},
        {"1000 twips", Kind::NotANumber, 0},
        {"1,5", Kind::NotANumber, 0},
        {"1.2.3", Kind::NotANumber, 0},
        {"1e", Kind::NotANumber, 0},
        {"1e+", Kind::NotANumber, 0},
        {"1+2", Kind::NotANumber, 0},
        {"-", Kind::NotANumber, 0},
        {".", Kind::NotANumber, 0},
        {"--5", Kind::NotANumber, 0},
        {"NaN", Kind::NotANumber, 0},
        {"Infinity", Kind::NotANumber, 0},
        {"abc", Kind::NotANumber, 0},
        {"1\r", Kind::NotANumber, 0},
    };
    for (const Case& c : cases) {
        WholeNumber number = ReadWholeNumber(c.text);
        EXPECT_EQ(number.kind, c.kind) << c.text;
        if (c.kind == Kind::Number) {
            EXPECT_EQ(number.value, c.value) << c.text;
            // EXPECT_EQ compares the double with ReadNumber's optional by its held value, so a
            // Number must be exactly what ReadNumber would give.
            EXPECT_EQ(number.value, ReadNumber(c.text)) << c.text;
        }
    }
}

struct TextCase {
    double value;
    const char* expected;
};

TEST(GeneralNumberText, WritesFifteenSignificantDigits) {
    const TextCase cases[] = {
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-5, "-5"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e15, "1E+15"},
        {1e15 - 1, "999999999999999"},
        {-0.0, "0"},
        {0, "0"},
        {1.5e-10, "1.5E-10"},
        {-2.5e20, "-2.5E+20"},
        {1e100, "1E+100"},
        {123456.789, "123456.789"},
        {0.1 + 0.2, "0.3"},
        {9.9999999999999999, "10"},
        {1440, "1440"},
        {-7.0710678118654755, "-7.07106781186548"},
        {999999999999999.4, "999999999999999"},
        {999999999999999.6, "1E+15"}, // rounding carries into the exponent
        {0.000123456789012345678, "0.000123456789012346"},
        {1.23456789012345e-5, "1.23456789012345E-05"},
        {-1e-100, "-1E-100"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {5e-324, "4.94065645841247E-324"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        // Past the largest double, such as the length between nodes 1.5E+308 either side of 0:
        // words, never a spelling of infinity that a spreadsheet or a reader takes for a number.
        {std::numeric_limits<double>::infinity(), "too large"},
        {-std::numeric_limits<double>::infinity(), "too large"},
        {std::numeric_limits<double>::quiet_NaN(), "not a number"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GeneralNumberText(c.value), c.expected) << c.expected;
        // On each value, infinities and NaN included, RoundedNumberText to 3 decimals must match
        // writing the RoundToDecimals result.
        EXPECT_EQ(RoundedNumberText(c.value, 3), GeneralNumberText(RoundToDecimals(c.value, 3)));
    }
    EXPECT_EQ(GeneralNumberText(-32768), "-32768");
}

TEST(GeneralNumberText, ReadsBackToFifteenDigits) {
    // Fifteen digits lose at most about one part in 10^15, well inside the 1e-14 relative
    // tolerance.
    for (double value : {1.0 / 3, -7.0710678118654755, 6.2e-10, 123.456e200, 2.0 / 3e-7}) {
        double back = *ReadNumber(GeneralNumberText(value));
        EXPECT_NEAR(back, value, std::abs(value) * 1e-14) << value;
        // Writing the read-back value gives the same text again, so a value stops changing after
        // one trip through text.
        EXPECT_EQ(GeneralNumberText(back), GeneralNumberText(value));
    }
}

TEST(FifteenDigitValue, IsTheValueAsItsGeneralNumberTextReadsBack) {
    // A fixed seed makes the 20000 values the same on every run.
    std::uint64_t state = 2024;
    auto next = [&state] {
        // Unsigned arithmetic wraps modulo 2^64; shifting off 11 bits keeps the upper 53 bits.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 11;
    };
    // Hand-picked edges: both signed zeros, the smallest subnormal, the largest double, and values
    // near 1e23, which no double holds exactly.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  5e-324,
                                  1e22,
                                  1e23,
                                  9.99999999999999e22,
                                  6.2e-10,
                                  std::numeric_limits<double>::max(),
                                  -7.0710678118654755};
    // Each value is a whole number from 1 to 1000000007 times 2 to a power from -130 to 69, about
    // 7e-40 to 6e29.
    for (int i = 0; i < 20000; ++i)
        values.push_back(std::ldexp(static_cast<double>(next() % 1000000007) + 1,
                                    static_cast<int>(next() % 200) - 130));
    for (double value : values) {
        // value_or keeps the value itself for a text that reads back to nothing.
        double expected = ReadNumber(GeneralNumberText(value)).value_or(value);
        EXPECT_EQ(FifteenDigitValue(value), expected) << value;
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is checked apart. -0.0 is written
        // "0" and reads back as +0, so its FifteenDigitValue must be +0.
        EXPECT_EQ(std::signbit(FifteenDigitValue(value)), std::signbit(expected)) << value;
    }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, double> whole[] = {{2.5, 2}, {3.5, 4},   {-2.5, -2},
                                               {0.5, 0}, {1.5, 2},   {2.4, 2},
                                               {2.6, 3}, {-3.5, -4}, {1e300, 1e300}};
    for (auto [value, expected] : whole)
        EXPECT_EQ(RoundHalfEven(value), expected) << value;

    // 1234.56 rounds to 1235. 0.0625 is exact in binary, so 62.5 is a true half and goes to the
    // even 62.
    EXPECT_EQ(RoundToDecimals(1.23456, 3), 1.235);
    EXPECT_EQ(RoundToDecimals(0.0625, 3), 0.062);
    EXPECT_EQ(RoundToDecimals(1.41421356, 3), 1.414);
    // -0.0004 rounds to a negative zero, which is written "0", not "-0".
    EXPECT_EQ(GeneralNumberText(RoundToDecimals(-0.0004, 3)), "0");
    EXPECT_EQ(GeneralNumberText(RoundToDecimals(-2.0004, 3)), "-2");
}

TEST(RoundedNumberText, IsTheGeneralTextOfTheRoundedValue) {
    const TextCase threeDecimals[] = {
        {-7.0710678118654755, "-7.071"},
        {0.0625, "0.062"},
        {-0.0004, "0"},
        {-0.0005, "0"},
        {-0.0015, "-0.002"},
        {5, "5"},
        {-2.0004, "-2"},
        {1234.5, "1234.5"},
        {0.001, "0.001"},
        {1e12 + 0.5, "1000000000000.5"},
        {1e15, "1E+15"},
        {1e307, "1E+307"}, // scaled by 1000 it would be infinite
        {-1.7976931348623157e308, "-1.79769313486232E+308"},
        {999999999999.9995, "1000000000000"}, // the last step rounds up to a whole number
        {-123456789012.34549, "-123456789012.345"},
        {0.0005, "0"},     // half a step goes to the even 0
        {0.0015, "0.002"}, // and here to the even 2
    };
    for (const auto& c : threeDecimals)
        EXPECT_EQ(RoundedNumberText(c.value, 3), c.expected) << c.expected;

    // Values of every size, with and without the short way, against the rule itself.
    std::uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 11;
    };
    for (int i = 0; i < 20000; ++i) {
        // Mantissas up to about 1e6 after division by 997, scaled by 2 to a power from -45 to 44,
        // with a random sign below.
        double value = std::ldexp(static_cast<double>(next() % 1000000007) / 997,
                                  static_cast<int>(next() % 90) - 45);
        value = next() % 2 ? -value : value;
        // Decimal counts run from -1 to 6, so a negative count is checked against the same rule.
        int decimals = static_cast<int>(next() % 8) - 1;
        // ASSERT stops at the first mismatch rather than report thousands.
        ASSERT_EQ(RoundedNumberText(value, decimals),
                  GeneralNumberText(RoundToDecimals(value, decimals)))
            << value << " to " << decimals;
    }
}

// A program under a comma-decimal locale must still write and read "." in its files.
TEST(NumberText, IgnoresTheUserLocale) {
    // Makes the C++ locale's decimal mark a comma.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale built from a facet has no name, so std::locale::global leaves the C locale alone;
    // that is set separately below. The call returns the locale it replaces.
    std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // setlocale returns null when the locale is not installed; the test then runs with only the
    // C++ locale changed.
    const char* cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(GeneralNumberText(2.5), "2.5");
    EXPECT_EQ(*ReadNumber("2.5"), 2.5);
    // Under a comma locale a comma still ends the number.
    EXPECT_EQ(*ReadNumber("2,5"), 2);
    // Both locales are put back before the test may skip, so later tests run under the usual ones.
    std::setlocale(LC_ALL, "C");
    std::locale::global(previous);
    if (cLocale == nullptr)
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed; only the C++ locale was changed";
}

} // namespace
} // namespace quervale
