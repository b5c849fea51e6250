// SPDX-License-Identifier: MIT
// The readers' building blocks: decimal numbers with either mark, cells split only as far as
// they are used, and cell text made safe for a terminal.
#include "plan/csvline.h"
#include "plan/safetext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Checks number parsing, CSV line splitting, delimiter choice and the escaping of cell text by
// calling each function directly on small inputs. Numbers and escaped texts are tables whose rows
// run through one parameterised test each; splitting and delimiter choice are plain tests. The
// tests share no state, so they can run in any order, and a new number or text is one more row.
struct NumberCase {
    const char *name;
    const char *text;
    // The one decimal mark accepted: with ',' both "12.5" and "1.234,5" are refused, so a point is
    // never skipped as a thousands separator.
    char mark;
    // Concerns a leading sign only: "2.5e-1" is read as 0.25 with this false, while "-4" is
    // refused.
    bool allowSign;
    bool accepted;
    // Compared only when `accepted` is true; the 0 in refused rows is a filler.
    double value;
};

// Rows print as their names, in test listings and failures.
void PrintTo(const NumberCase &row, std::ostream *out) {
    *out << row.name;
}

class ParseDecimalTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseDecimalTest, ReadsWholeNumbersOnly) {
    const NumberCase &c = GetParam();
    // A start value that no row expects, so a call that reports success without storing a number
    // fails the comparison below.
    double value = -1234;
    EXPECT_EQ(plan::ParseDecimal(c.text, value, c.allowSign, c.mark), c.accepted) << c.text;
    if (c.accepted) {
        EXPECT_EQ(value, c.value);
        // -0.0 == 0.0 holds, so the comparison above can't tell them apart; the sign bit can. The
        // row "-0" needs this.
        EXPECT_FALSE(std::signbit(value) && value == 0) << "negative zero";
    }
}

// Row names become part of the test names, so they must be unique and made of letters, digits or
// underscores. "1e999" must be refused, not read as infinity.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseDecimalTest,
    ::testing::Values(NumberCase{"Whole", "12", '.', false, true, 12},
                      NumberCase{"Point", "12.5", '.', false, true, 12.5},
                      NumberCase{"LeadingPoint", ".5", '.', false, true, 0.5},
                      NumberCase{"TrailingPoint", "5.", '.', false, true, 5},
                      NumberCase{"LeadingZeros", "007", '.', false, true, 7},
                      NumberCase{"Exponent", "1E+3", '.', false, true, 1000},
                      NumberCase{"NegativeExponent", "2.5e-1", '.', false, true, 0.25},
                      NumberCase{"Minus", "-4", '.', true, true, -4},
                      NumberCase{"Plus", "+4", '.', true, true, 4},
                      NumberCase{"MinusZeroIsZero", "-0", '.', true, true, 0},
                      NumberCase{"SignNotAllowed", "-4", '.', false, false, 0},
                      NumberCase{"PlusMinusZero", "+-0", '.', true, false, 0},
                      NumberCase{"MinusPlus", "-+1", '.', true, false, 0},
                      NumberCase{"MinusMinus", "--1", '.', true, false, 0},
                      NumberCase{"TrailingSign", "1-", '.', true, false, 0},
                      NumberCase{"SignInTheMiddle", "1+1", '.', true, false, 0},
                      NumberCase{"BareSign", "+", '.', true, false, 0},
                      NumberCase{"Empty", "", '.', true, false, 0},
                      NumberCase{"BareExponent", "1e", '.', true, false, 0},
                      NumberCase{"ExponentOnly", "e5", '.', true, false, 0},
                      NumberCase{"NotANumber", "nan", '.', true, false, 0},
                      NumberCase{"Infinity", "inf", '.', true, false, 0},
                      NumberCase{"Overflow", "1e999", '.', true, false, 0},
                      NumberCase{"Hex", "0x10", '.', true, false, 0},
                      NumberCase{"InnerBlank", "1 5", '.', true, false, 0},
                      NumberCase{"CommaWithPointMark", "1,5", '.', true, false, 0},
                      NumberCase{"TwoPoints", "1.2.3", '.', true, false, 0},
                      NumberCase{"Comma", "12,5", ',', false, true, 12.5},
                      NumberCase{"CommaExponent", "1,5e2", ',', false, true, 150},
                      NumberCase{"PointWithCommaMark", "12.5", ',', true, false, 0},
                      NumberCase{"ThousandsAndComma", "1.234,5", ',', true, false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// 3 cells, then 60,000 commas that each open another, make 60,003 cells, of which only 3 are
// stored. The count still covers the whole line.
TEST(SplitCsvLine, KeepsOnlyTheCellsAskedForAndCountsTheRest) {
    std::string line = "08:00,12,180";
    line += std::string(60'000, ',');
    line += "late";
    plan::CsvLine csv;
    ASSERT_TRUE(plan::SplitCsvLine(line, ',', 3, csv));
    ASSERT_EQ(csv.cells.size(), 3u);
    EXPECT_EQ(csv.cells[2].text, "180");
    EXPECT_EQ(csv.count, 60'003u);
    EXPECT_EQ(csv.lastFilled, 60'003u);
    // Columns count from 1: "late" takes the last 4 characters, so its first letter is at size -
    // 3, here 60,016 - 3 = 60,013.
    EXPECT_EQ(csv.lastFilledColumn, static_cast<int>(line.size()) - 3);
}

// With quotes, the delimiter inside is text, a doubled quote is one quote, and the blank before
// the closing quote is trimmed.
TEST(SplitCsvLine, QuotesAndBlanks) {
    plan::CsvLine csv;
    ASSERT_TRUE(plan::SplitCsvLine(" \"a;\"\"b\"\" \" ; c ;\"\"; ", ';', 9, csv));
    ASSERT_EQ(csv.cells.size(), 4u);
    EXPECT_EQ(csv.cells[0].text, "a;\"b\"");
    // A quoted cell's column is that of its opening quote, after the leading blank.
    EXPECT_EQ(csv.cells[0].column, 2);
    EXPECT_EQ(csv.cells[1].text, "c");
    EXPECT_EQ(csv.cells[1].column, 15);
    EXPECT_EQ(csv.lastFilled, 3u); // a quoted empty cell is written, a blank one is not
}

TEST(SplitCsvLine, QuotingFaultsHaveAColumn) {
    plan::CsvLine csv;
    EXPECT_FALSE(plan::SplitCsvLine("a,\"b\" c,d", ',', 3, csv));
    // The open quote at column 7 is reported where it starts, not at the end of the line.
    EXPECT_EQ(csv.faultColumn, 7);
    // Also in a cell that is not kept: the line is read whole.
    EXPECT_FALSE(plan::SplitCsvLine("a,b,c,\"d", ',', 3, csv));
    EXPECT_EQ(csv.faultColumn, 7);
}

TEST(DetectDelimiter, SemicolonsWhenTheyGiveTheColumns) {
    EXPECT_EQ(plan::DetectDelimiter("start;calls;aht", 3), ';');
    EXPECT_EQ(plan::DetectDelimiter("start,calls,aht", 3), ',');
    // Semicolons within quotes don't count; if they did, they would also give 3 columns here.
    EXPECT_EQ(plan::DetectDelimiter("start,\"a;b;c\",aht", 3), ',');
    // Both marks give 2 columns here; the semicolon wins, which leaves 37,5 whole as a decimal
    // number.
    EXPECT_EQ(plan::DetectDelimiter("week_hours;37,5", 2), ';');
    EXPECT_EQ(plan::DetectDelimiter("start", 3), ',');
}

struct SafeCase {
    const char *name;
    std::string text;
    std::size_t maxChars;
    std::string shown;
};

void PrintTo(const SafeCase &row, std::ostream *out) {
    *out << row.name;
}

class SafeTextTest : public ::testing::TestWithParam<SafeCase> {};

TEST_P(SafeTextTest, ShowsWhatIsSafeAndEscapesTheRest) {
    const SafeCase &c = GetParam();
    EXPECT_EQ(plan::SafeText(c.text, c.maxChars), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SafeTextTest,
    ::testing::Values(
        SafeCase{"PlainStaysPlain", "08:00 calls", 40, "08:00 calls"},
        SafeCase{"UmlautsStay", "Pausen \xC3\xBC\xE2\x82\xAC", 40, "Pausen \xC3\xBC\xE2\x82\xAC"},
        SafeCase{"EscapeSequence", "\x1b[31mred", 40, "\\x1B[31mred"},
        SafeCase{"TabAndNewline", "a\tb\nc\r", 40, "a\\x09b\\x0Ac\\x0D"},
        SafeCase{"Delete", "a\x7f", 40, "a\\x7F"},
        SafeCase{"C1ControlAsUtf8",
                 "\xC2\x9B"
                 "2J",
                 40, "\\u009B2J"},
        SafeCase{"LoneC1Byte",
                 "\x9B"
                 "2J",
                 40, "\\x9B2J"},
        SafeCase{"DirectionOverride", "\xE2\x80\xAEtxt", 40, "\\u202Etxt"},
        SafeCase{"DirectionIsolate", "\xE2\x81\xA6x", 40, "\\u2066x"},
        SafeCase{"OverlongSlash", "\xC0\xAF", 40, "\\xC0\\xAF"},
        SafeCase{"Surrogate", "\xED\xA0\x80", 40, "\\xED\\xA0\\x80"},
        SafeCase{"TruncatedSequence", "ab\xE2\x82", 40, "ab\\xE2\\x82"},
        SafeCase{"CutAtCharacters", "\xC3\xBC\xC3\xBC\xC3\xBC", 2, "\xC3\xBC\xC3\xBC... (6 bytes)"},
        SafeCase{"NulBytes", std::string(3, '\0'), 40, "\\x00\\x00\\x00"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(QuotedCell, EmptyAndLong) {
    EXPECT_EQ(plan::QuotedCell(""), "an empty cell");
    const std::string quoted = plan::QuotedCell(std::string(10'000'000, 'x'));
    // The closing quote follows the size note, so the note stands inside the quotes.
    EXPECT_EQ(quoted, "\"" + std::string(plan::kQuotedChars, 'x') + "... (10000000 bytes)\"");
}

} // namespace
