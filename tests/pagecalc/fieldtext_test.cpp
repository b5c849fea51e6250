// SPDX-License-Identifier: MIT
// The field text that the window and the planner share: how a number is shown at a number of
// decimals with a given separator, how a text reads back, and that the process's locale has
// no say in either.
#include "pagecalc/fieldtext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace {

// U+066B ARABIC DECIMAL SEPARATOR, two bytes in UTF-8.
constexpr const char *kMomayyez = "\u066B";

struct TextCase {
    // This becomes the last part of the test's name, as in
    // Rounding/FieldTextTest.ShowsWhatTheFieldShows/Zero, so it must be unique within its suite
    // and hold only letters, digits and underscores.
    const char *name;
    double value;
    // An upper bound, not a fixed width: 30.5 at 2 shows "30.5" and 40.0 shows "40". In exponent
    // form it counts the digits after the mantissa's point.
    int decimals;
    const char *separator;
    const char *text;
};

// Rows print as their names, in test listings and failures.
void PrintTo(const TextCase &row, std::ostream *out) {
    *out << row.name;
}

class FieldTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FieldTextTest, ShowsWhatTheFieldShows) {
    const TextCase &c = GetParam();
    EXPECT_EQ(pagecalc::FieldText(c.value, c.decimals, c.separator), c.text);
}

// The exact binary value decides the rounding. 0.125 is stored exactly, so its half goes away from
// zero to 0.13, while the double nearest to 2.675 lies just below the half and gives 2.67. A zero
// with a sign shows as "0", unlike a small negative that rounds to nothing.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FieldTextTest,
    ::testing::Values(TextCase{"ExactHalfGoesUp", 0.125, 2, ".", "0.13"},
                      TextCase{"NegativeHalfAwayFromZero", -0.125, 2, ".", "-0.13"},
                      TextCase{"BinaryJustBelowHalf", 2.675, 2, ".", "2.67"},
                      TextCase{"BinaryJustBelowHalfToWhole", 1.005, 2, ".", "1"},
                      TextCase{"CarryIntoNewDigit", 99.995, 2, ".", "100"},
                      TextCase{"ThreeDecimals", 0.0625, 3, ".", "0.063"},
                      TextCase{"HalfOfLastPlaceFromNothing", 0.005, 2, ".", "0.01"},
                      TextCase{"BelowHalfOfLastPlace", 0.004, 2, ".", "0"},
                      TextCase{"TrailingZerosDropped", 30.5, 2, ".", "30.5"},
                      TextCase{"Zero", 0.0, 3, ".", "0"},
                      TextCase{"NegativeZero", -0.0, 2, ".", "0"},
                      TextCase{"ShrinkageSum", 22.5, 2, ".", "22.5"},
                      // A small negative keeps its sign although no digit is left.
                      TextCase{"SmallNegativeShowsMinusZero", -0.001, 2, ".", "-0"},
                      // Nineteen digits that start with 1: the third decimal is cut, not rounded.
                      TextCase{"NineteenDigitsInFixedForm", 1000.005, 2, ".", "1000"}),
    [](const auto &info) { return std::string(info.param.name); });

// The length of the fixed form picks the notation: 12345678901.25 takes 14 characters and stays,
// 1234567890123.5 takes 15 and switches. Two rows pin a cut where rounding would differ:
// 1.5163957... shows as 1.51 instead of 1.52, and -1.23456... at three decimals as -1.234 instead
// of -1.235. In the carry row 9.996 rounds to 10.00, so the mantissa becomes 1 and the exponent
// rises from 20 to 21.
INSTANTIATE_TEST_SUITE_P(
    ExponentForm, FieldTextTest,
    ::testing::Values(
        TextCase{"FourteenCharactersStayFixed", 12345678901.25, 2, ".", "12345678901.25"},
        TextCase{"FifteenCharactersSwitch", 1234567890123.5, 2, ".", "1.23E+12"},
        TextCase{"WithoutFraction", 1e15, 2, ".", "1E+15"},
        TextCase{"FourDigitsAtThreeDecimals", 166664998333.333, 3, ".", "1.667E+11"},
        TextCase{"NineteenDigitsCutTheLastShown", 15163957088893.988, 2, ".", "1.51E+13"},
        TextCase{"NegativeCut", -12345678901.123, 3, ".", "-1.234E+10"},
        TextCase{"MantissaCarryAddsADigit", 9.996e20, 2, ".", "1E+21"},
        TextCase{"Infinity", std::numeric_limits<double>::infinity(), 2, ".", "INF"},
        TextCase{"NegativeInfinity", -std::numeric_limits<double>::infinity(), 2, ".", "-INF"},
        TextCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 2, ".", "NAN"}),
    [](const auto &info) { return std::string(info.param.name); });

// The separator also goes into the mantissa of the exponent form, and it is a string rather than a
// char because it can take more than one byte. A whole number shows none, so 40.0 gives "40" and
// not "40,".
INSTANTIATE_TEST_SUITE_P(
    Separators, FieldTextTest,
    ::testing::Values(TextCase{"CommaFraction", 30.5, 2, ",", "30,5"},
                      TextCase{"CommaRounded", 12.345, 2, ",", "12,35"},
                      TextCase{"CommaWhole", 40.0, 2, ",", "40"},
                      TextCase{"CommaExponent", 1234567890123.5, 2, ",", "1,23E+12"},
                      TextCase{"TwoByteSeparator", 30.5, 2, kMomayyez, "30\u066B5"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ReadCase {
    const char *name;
    const char *text;
    const char *separator;
    // nullopt means the text is no number, which is a different answer from 0.0: an empty text
    // reads as zero, a lone minus as nothing.
    std::optional<double> value;
};

// GoogleTest finds this overload through the row's namespace; without it a failure would dump the
// struct's raw bytes.
void PrintTo(const ReadCase &row, std::ostream *out) {
    *out << row.name;
}

class ReadFieldTextTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadFieldTextTest, ReadsAsTheFieldReads) {
    const ReadCase &c = GetParam();
    EXPECT_EQ(pagecalc::ReadFieldText(c.text, c.separator), c.value);
}

// The point is accepted beside a comma separator, so "22.5" reads 22.5 there, but a comma is
// refused where the point is the separator. Blanks may stand around the point but not between
// digits. Out of range splits two ways: 1e-400 reads as zero, 1e400 as no number.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadFieldTextTest,
    ::testing::Values(
        ReadCase{"EmptyReadsZero", "", ".", 0.0}, ReadCase{"BlanksReadZero", " \t ", ".", 0.0},
        ReadCase{"Plain", "12.345", ".", 12.345}, ReadCase{"LeadingPoint", " .5", ".", 0.5},
        ReadCase{"TrailingPoint", "5.", ".", 5.0}, ReadCase{"MinusPoint", "-.5", ".", -0.5},
        ReadCase{"BlanksAroundPoint", "1 . 5", ".", 1.5},
        ReadCase{"ShownExponentForm", "1.23E+12", ".", 1.23e12},
        ReadCase{"UnderflowReadsZero", "1e-400", ".", 0.0},
        ReadCase{"OverflowIsNoNumber", "1e400", ".", std::nullopt},
        ReadCase{"LoneMinus", "-", ".", std::nullopt},
        ReadCase{"LonePoint", ".", ".", std::nullopt},
        ReadCase{"TwoPoints", "1.2.3", ".", std::nullopt},
        ReadCase{"BlankBetweenDigits", "1 2", ".", std::nullopt},
        ReadCase{"ShownInfinityIsNoNumber", "INF", ".", std::nullopt},
        ReadCase{"CommaDecimal", "22,5", ",", 22.5}, ReadCase{"CommaLeading", ",5", ",", 0.5},
        ReadCase{"CommaTrailing", "12,", ",", 12.0}, ReadCase{"CommaLone", ",", ",", std::nullopt},
        ReadCase{"PointWhereCommaIsTheSeparator", "22.5", ",", 22.5},
        ReadCase{"CommaWherePointIsTheSeparator", "1,5", ".", std::nullopt},
        ReadCase{"TwoByteSeparator", "2\u066B5", kMomayyez, 2.5},
        ReadCase{"TwoByteSeparatorAtTheEnd", "7\u066B", kMomayyez, 7.0}),
    [](const auto &info) { return std::string(info.param.name); });

struct HeldCase {
    const char *name;
    double value;
    int decimals;
    // Compared exactly, without a tolerance, so it must be the double that the shown text reads
    // back as: 3.125 shows "3.13" and is held as 3.13.
    double held;
};

void PrintTo(const HeldCase &row, std::ostream *out) {
    *out << row.name;
}

class HeldValueTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldValueTest, IsWhatTheResultFieldReadsBack) {
    const HeldCase &c = GetParam();
    EXPECT_EQ(pagecalc::HeldValue(c.value, c.decimals), c.held);
}

// Each value goes through its text. 24 / 2080.0 * 100 is 1.1538..., held as 1.15; the .0 matters,
// since integer division would give 0. 37.333 * 52 is 1941.316, held as 1941.32.
INSTANTIATE_TEST_SUITE_P(
    Values, HeldValueTest,
    ::testing::Values(HeldCase{"HalfRoundsUp", 3.125, 2, 3.13},
                      HeldCase{"ShrinkageEvent", 24 / 2080.0 * 100, 2, 1.15},
                      HeldCase{"YearHoursOfTypedWeek", 37.333 * 52, 2, 1941.32},
                      HeldCase{"ExponentFormLosesDigits", 1234567890123.5, 2, 1.23e12},
                      HeldCase{"AtTheFieldLimit", -1.7e38, 2, -1.7e38},
                      // The window's result fields read 0 beyond their limits and for "INF".
                      HeldCase{"BeyondTheFieldLimit", 1e39, 2, 0},
                      HeldCase{"Infinity", std::numeric_limits<double>::infinity(), 2, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A text shown with any separator reads back, with that separator, as the held value.
TEST(FieldText, ReadsBackWithItsOwnSeparator) {
    // Only finite values within the field's limit fit here: infinity shows "INF", which reads as
    // no number, while its held value is 0.
    for (const char *separator : {".", ",", kMomayyez})
        for (const double value : {0.125, -12345678901.123, 1941.316, 99.995})
            for (const int decimals : {2, 3}) {
                const std::string text = pagecalc::FieldText(value, decimals, separator);
                EXPECT_EQ(pagecalc::ReadFieldText(text, separator),
                          pagecalc::HeldValue(value, decimals))
                    << text;
            }
}

// Qt programs set the C locale from the environment; the texts must not follow it.
TEST(FieldText, IgnoresTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char *comma = nullptr;
    // Systems spell the locale's name differently, so the first one accepted wins. A refused name
    // returns null and leaves the locale as it was, so the skip below has nothing to restore.
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if ((comma = std::setlocale(LC_ALL, name))) break;
    if (!comma) GTEST_SKIP() << "no German locale on this machine (locale-gen de_DE.UTF-8)";
    // All three results are taken while the decimal comma is in force. Plain printf would show
    // "12,35" here, and strtod would stop at the point of "22.5" and give 22.
    const std::string shown = pagecalc::FieldText(12.345, 2, ".");
    const std::optional<double> read = pagecalc::ReadFieldText("22.5", ".");
    const double held = pagecalc::HeldValue(1941.316, 2);
    // Restored before the checks, so that failure messages and later tests run in the earlier
    // locale.
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(shown, "12.35");
    EXPECT_EQ(read, 22.5);
    EXPECT_EQ(held, 1941.32);
}

} // namespace
