// SPDX-License-Identifier: MIT
// Shrinkage profiles: the Shrinkage page's sum of the shown percentages, the profile file
// format and its errors.
#include "plan/inputerror.h"
#include "plan/shrinkage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using pagecalc::RateUnit;

// Tests the sum of paid-time losses as a percentage, and the reading of the CSV files that hold
// them. The first tests call the calculation directly on profiles built here; the later ones pass
// text through the reader, which calculates the total too. Percentages are rounded one by one
// before they are added, so exact equality is used throughout. The table of rejected texts fixes
// the message and place of each error.
plan::ShrinkageProfile StartUpProfile() {
    plan::ShrinkageProfile p;
    p.weekHours = 40;
    p.events = {{"Breaks", 30, RateUnit::MinutesPer8HourDay},
                {"Illness", 24, RateUnit::HoursPerYear},
                {"Holidays", 56, RateUnit::HoursPerYear},
                {"Vacation", 2, RateUnit::WeeksPerYear},
                {"Meetings", 2, RateUnit::HoursPerMonth},
                {"Training", 2, RateUnit::HoursPerMonth},
                {"Non-Productive", 15, RateUnit::MinutesPer8HourDay},
                {"Other", 15, RateUnit::MinutesPer8HourDay}};
    return p;
}

TEST(CalcShrinkage, StartUpValuesGiveTheShownPercentagesAndTotal) {
    plan::ShrinkageProfile p = StartUpProfile();
    plan::CalcShrinkage(p);
    // 40 paid hours × 52 weeks.
    EXPECT_EQ(p.yearHours, 2080);
    // Each amount is set against the paid time of its own unit: 30 minutes of a 480-minute day is
    // 6.25%, 2 weeks × 40 / 2080 is 3.846, shown as 3.85, and 2 hours × 12 months / 2080 is 1.15.
    // In the last two rows, 15 / 480 = 3.125 is rounded up to 3.13.
    const double shown[] = {6.25, 1.15, 2.69, 3.85, 1.15, 1.15, 3.13, 3.13};
    for (std::size_t i = 0; i < p.events.size(); ++i)
        EXPECT_EQ(p.events[i].percent, shown[i]) << p.events[i].name;
    EXPECT_EQ(p.totalPercent, 22.5);
}

TEST(CalcShrinkage, TotalAddsTheShownValuesNotTheExactOnes) {
    plan::ShrinkageProfile p;
    p.weekHours = 40;
    p.events.assign(3, {"Other", 1, RateUnit::HoursPerYear}); // 0.048... each, shown 0.05
    plan::CalcShrinkage(p);
    // The exact values would add up to 0.144, shown as 0.14. In doubles 0.05 + 0.05 + 0.05 lands
    // just above 0.15, so the total has to be rounded as well for this to hold.
    EXPECT_EQ(p.totalPercent, 0.15);
}

TEST(CalcShrinkage, YearHoursAreHeldAtTwoDecimals) {
    plan::ShrinkageProfile p;
    p.weekHours = 37.333;
    plan::CalcShrinkage(p);
    // 37.333 × 52 = 1941.316, held as 1941.32. The profile has no events, which the calculation
    // must accept.
    EXPECT_EQ(p.yearHours, 1941.32);
}

// A delimiter of 0 leaves the choice to the reader, which takes it from the text. The file name is
// only a label for error messages; nothing is opened.
plan::ShrinkageProfile ReadText(const std::string &text, char delimiter = 0) {
    std::istringstream in(text);
    return plan::ReadShrinkageProfile(in, "shrink.csv", delimiter);
}

TEST(ReadShrinkageProfile, TheSampleProfileGivesTheStartUpTotal) {
    std::ifstream in(KORVAN_EXAMPLES_DIR "/shrinkage-profile.csv");
    // Stops here if the file cannot be opened, so a wrong folder is not mistaken for an empty
    // profile.
    ASSERT_TRUE(in) << "sample profile missing";
    const auto p = plan::ReadShrinkageProfile(in, "shrinkage-profile.csv");
    EXPECT_EQ(p.weekHours, 40);
    EXPECT_EQ(p.events.size(), 8u);
    EXPECT_EQ(p.totalPercent, 22.5);
}

TEST(ReadShrinkageProfile, ShortUnitNamesAnyCaseAndComments) {
    const auto p = ReadText("# paid time\nWEEK_HOURS, 40\nbreaks,30,min/day\n"
                            "  # indented comment\nCoaching,60,MINUTES PER WEEK\n"
                            "\"Leave, annual\",2,weeks/year\n");
    // Neither the comments nor the week_hours line count as events.
    ASSERT_EQ(p.events.size(), 3u);
    // 60 minutes of a 40-hour week is 1 / 40 = 2.5%.
    EXPECT_EQ(p.events[1].unit, RateUnit::MinutesPerWeek);
    EXPECT_EQ(p.events[2].name, "Leave, annual");
    EXPECT_EQ(p.totalPercent, 12.6); // 6.25 + 2.5 + 3.85
}

TEST(ReadShrinkageProfile, SemicolonsWithDecimalCommas) {
    // The opening comment holds no semicolon, so the delimiter has to come from the first line
    // with data. The quoted name contains a semicolon that must not split the cell.
    const auto p = ReadText("# Arbeitszeit\nweek_hours;37,5\nPausen;7,5;min/day\n"
                            "\"Urlaub; Jahr\";2;weeks/year\n");
    EXPECT_EQ(p.weekHours, 37.5);
    ASSERT_EQ(p.events.size(), 2u);
    EXPECT_EQ(p.events[0].amount, 7.5);
    EXPECT_EQ(p.events[1].name, "Urlaub; Jahr");
}

TEST(ReadShrinkageProfile, ChosenDelimiterOverridesTheFirstLine) {
    EXPECT_EQ(ReadText("week_hours;40\nBreaks;30,5;min/day\n", ';').weekHours, 40);
    // Forced to commas, the line is one cell, "week_hours;40", and is refused although it would be
    // read without the override.
    EXPECT_THROW(ReadText("week_hours;40\n", ','), plan::InputError);
}

struct BadProfile {
    const char *name;
    std::string text;
    // 0 when the fault belongs to the file as a whole, such as an empty file or a total out of
    // range.
    int line;
    const char *says;
    int column = -1; // -1: not checked
};

// Rows print as their names, in test listings and failures.
void PrintTo(const BadProfile &row, std::ostream *out) {
    *out << row.name;
}

class BadProfileTest : public ::testing::TestWithParam<BadProfile> {};

TEST_P(BadProfileTest, IsRejectedWithItsPlace) {
    const BadProfile &c = GetParam();
    try {
        ReadText(c.text);
        // Reached only if the text was read without an error. FAIL returns from the test and
        // throws nothing, so the handler below does not see it.
        FAIL() << "accepted: " << c.text;
    } catch (const plan::InputError &e) {
        EXPECT_EQ(e.file(), "shrink.csv");
        EXPECT_EQ(e.line(), c.line);
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        // Zero is a real expectation here, used for a line that is too long to be split into
        // cells.
        if (c.column >= 0) {
            EXPECT_EQ(e.column(), c.column);
        }
        // Messages may be printed on a terminal, so control bytes from the file must arrive
        // escaped or not at all.
        for (const char ch : std::string(e.what()))
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << e.what();
        // Keeps the message short however long the offending text is; one row has a line of
        // 100,000 bytes.
        EXPECT_LT(std::string(e.what()).size(), 400u) << e.what();
    }
}

// Columns count from 1 and point at the first cell or character that is wrong: in "Credit,+-30"
// the amount starts at 8, and in "Breaks,7,5,min/day" the surplus fourth cell starts at 12. For
// the comma line in a semicolon file, 18 is one past its 17 characters, where the next cell was
// expected. A total must stay below 100 and not be negative: -4 of 40 hours gives -10. The last
// text is split in two because a hex escape would otherwise swallow the digit 1 that follows it.
INSTANTIATE_TEST_SUITE_P(
    Rejected, BadProfileTest,
    ::testing::Values(
        BadProfile{"EmptyFile", "", 0, "empty file"},
        BadProfile{"NoWeekHours", "Breaks,30,min/day\n", 0, "missing week_hours"},
        BadProfile{"WeekHoursTwice", "week_hours,40\nweek_hours,38\n", 2, "given twice"},
        BadProfile{"WeekHoursNotANumber", "week_hours,forty\n", 1, "paid hours per week"},
        BadProfile{"WeekHoursZero", "week_hours,0\n", 1, "positive number"},
        BadProfile{"AmountNotANumber", "week_hours,40\nBreaks,half,min/day\n", 2,
                   "amount as a number"},
        BadProfile{"MissingUnit", "week_hours,40\nBreaks,30\n", 2, "missing column"},
        BadProfile{"UnknownUnit", "week_hours,40\nBreaks,30,minutes per shift\n", 2,
                   "expected a rate unit"},
        BadProfile{"TotalOfAHundred", "week_hours,40\nAll,40,Hours per Week\n", 0, "found 100"},
        BadProfile{"NegativeTotal", "week_hours,40\nCredit,-4,Hours per Week\n", 0, "found -10"},
        BadProfile{"AmountWithTwoSigns", "week_hours,40\nCredit,+-30,Hours per Week\n", 2,
                   "expected the amount as a number, found \"+-30\"", 8},
        BadProfile{"TextAfterClosingQuote", "week_hours,40\n\"Breaks\"s,30,min/day\n", 2,
                   "unexpected text after the closing quote", 9},
        BadProfile{"UnclosedQuote", "week_hours,\"40\n", 1, "not closed", 12},
        BadProfile{"BareDecimalCommaInTheWeek", "week_hours,37,5\n", 1,
                   "found 3 cells, expected 2; a decimal comma", 15},
        BadProfile{"BareDecimalCommaInAnAmount", "week_hours,40\nBreaks,7,5,min/day\n", 2,
                   "found 4 cells, expected 3", 12},
        BadProfile{"QuotedDecimalCommaAmongCommas", "week_hours,40\nBreaks,\"7,5\",min/day\n", 2,
                   "take a decimal point", 8},
        BadProfile{"DecimalPointAmongSemicolons", "week_hours;37.5\n", 1,
                   "found \"37.5\"; numbers in a file separated by semicolons take a decimal comma",
                   12},
        BadProfile{"CommaLineInASemicolonFile", "week_hours;40\nBreaks,30,min/day\n", 2,
                   "this line uses commas", 18},
        BadProfile{"LineBeyondTheLimit", std::string(100'000, 'x'), 1, "65536 bytes", 0},
        BadProfile{"TerminalEscapesInAUnit",
                   "week_hours,40\nBreaks,30,\x1b[8m\x9b"
                   "1m\n",
                   2, "found \"\\x1B[8m\\x9B1m\"", 11}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
