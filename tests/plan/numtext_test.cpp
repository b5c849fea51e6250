// SPDX-License-Identifier: MIT
// The planner prints and sums numbers as the window's fields show them.
#include "plan/numtext.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char *name;
    // A literal without the L suffix is a double first: 2.675 is then held a little below 2.675,
    // so it shows as 2.67, while 0.125 is exact in binary and its half goes away from zero, to
    // 0.13.
    long double value;
    int decimals;
    const char *text;
};

// Rows print as their names, in test listings and failures.
void PrintTo(const TextCase &row, std::ostream *out) {
    *out << row.name;
}

class FieldTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FieldTextTest, ShowsWhatTheFieldShows) {
    const TextCase &c = GetParam();
    EXPECT_EQ(plan::FieldText(c.value, c.decimals), c.text);
}

// Text longer than fourteen characters turns to an exponent: 1234567890123.5 takes fifteen, so it
// becomes 1.23E+12. The decimals then count the digits after the leading one, so three give
// 1.667E+11, and trailing zeros drop there too, as in 1E+15.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FieldTextTest,
    ::testing::Values(TextCase{"ExactHalfGoesUp", 0.125L, 2, "0.13"},
                      TextCase{"ExactHalfGoesUpToo", 0.625L, 2, "0.63"},
                      TextCase{"NegativeHalfAwayFromZero", -0.125L, 2, "-0.13"},
                      TextCase{"BinaryJustBelowHalf", 2.675, 2, "2.67"},
                      TextCase{"BinaryJustBelowHalfToWhole", 1.005, 2, "1"},
                      TextCase{"CarryIntoNewDigit", 99.995L, 2, "100"},
                      TextCase{"ThreeDecimals", 0.0625L, 3, "0.063"},
                      TextCase{"HalfOfLastPlaceFromNothing", 0.005L, 2, "0.01"},
                      TextCase{"BelowHalfOfLastPlace", 0.004L, 2, "0"},
                      TextCase{"TrailingZerosDropped", 30.5L, 2, "30.5"},
                      TextCase{"Zero", 0.0L, 3, "0"}, TextCase{"WholeNumber", 14.0L, 3, "14"},
                      TextCase{"ShrinkageSum", 22.5L, 2, "22.5"},
                      TextCase{"TooLongForFourteenCharacters", 1234567890123.5L, 2, "1.23E+12"},
                      TextCase{"ExponentWithoutFraction", 1e15L, 2, "1E+15"},
                      TextCase{"ExponentFourDigitsAtThreeDecimals", 166664998333.333L, 3,
                               "1.667E+11"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HeldValue, ReadsBackTheShownText) {
    // EXPECT_EQ compares exactly, so HeldValue must return the very number that the shown decimals
    // read as, not a near one: 37.333 * 52 is 1941.316, held as 1941.32.
    EXPECT_EQ(plan::HeldValue(3.125L, 2), 3.13);
    EXPECT_EQ(plan::HeldValue(1.1538461538L, 2), 1.15);
    EXPECT_EQ(plan::HeldValue(37.333L * 52, 2), 1941.32);
}

} // namespace
