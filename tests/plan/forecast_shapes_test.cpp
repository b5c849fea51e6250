// SPDX-License-Identifier: MIT
// Forecast files shaped as contact-centre switches and workforce tools export them, run through
// korvan-plan: what each plans (the first interval's row of the plan) or says, and the twin of
// each that must fail, with its file, line and column, exit status 2 and nothing written.
#include "plan/cli.h"
#include "plan/commandrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the planner in memory on one small forecast per row and compares its exit status, the start
// of its first plan row and its messages. A row's arguments and input go to RunPlanner, whose two
// output streams are then checked separately. On success FirstRow cuts the first interval out of
// the plan and evens out its separators, so one expected text serves comma, semicolon and tab
// files. On failure the plan stream must be empty. A last test, outside the table, reads the
// heading of the table format.
struct ShapeCase {
    const char *name;
    // Options only, without a file name: the forecast is read from the stream given as standard
    // input.
    std::vector<std::string> args;
    const char *input;
    int status;
    // Exit 0: the start of the plan's first interval row, its cells separated by commas
    // whichever separator the plan uses. Otherwise: empty.
    const char *plans;
    // Also used with exit 0, for notices such as a rounded AHT or a skipped totals row. Text that
    // ends in a line feed also proves that nothing follows it on that line: "--sl 0" gets no
    // suggestion, unlike "--sl 0.8/20".
    const char *says; // a part of standard error; "" for nothing at all
};

void PrintTo(const ShapeCase &row, std::ostream *out) {
    *out << row.name;
}

// The plan's first interval row with its cells separated by commas, whichever separator the plan
// took from its forecast.
std::string FirstRow(const std::string &plan) {
    // Skips the plan's header line. Without any line feed, npos + 1 wraps to 0 and the search
    // starts at the beginning of the text, so the function stays within bounds even for an empty
    // plan.
    const auto start = plan.find('\n') + 1;
    // The second argument of substr is a length, hence the subtraction. If the row has no line
    // feed at its end, the length is huge and substr stops at the end of the text.
    std::string row = plan.substr(start, plan.find('\n', start) - start);
    // The reference is needed to change the row itself. Only separators are replaced, so
    // "14.12.2026 23:45;10;180" becomes "14.12.2026 23:45,10,180" with its dots and blank intact.
    for (char &c : row)
        if (c == ';' || c == '\t') c = ',';
    return row;
}

class ForecastShape : public ::testing::TestWithParam<ShapeCase> {};

// The status is checked first, because it decides what the plan stream may hold; the messages are
// checked for either outcome.
TEST_P(ForecastShape, PlansOrSaysWhy) {
    const ShapeCase &c = GetParam();
    std::istringstream in(c.input);
    std::ostringstream out, err;
    // An ASSERT, so that a run with the wrong status ends here with its messages printed, instead
    // of adding misleading failures from the checks below.
    ASSERT_EQ(plan::RunPlanner(c.args, in, out, err), c.status) << err.str();
    if (c.status == plan::kExitOk) {
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        // Most expected prefixes end in a comma so that the last cell is compared whole:
        // "08:00,10,180," doesn't match an AHT of 1800.
        EXPECT_EQ(FirstRow(out.str()).rfind(c.plans, 0), 0u) << out.str();
    } else {
        // A fault further down the file must not leave the rows before it behind as a partial
        // plan.
        EXPECT_EQ(out.str(), "");
    }
    // The empty text needs its own branch: find("") succeeds on any string, so the search below
    // would let an unexpected notice pass.
    if (*c.says == '\0')
        EXPECT_EQ(err.str(), "");
    else
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
}

// Short names for the planner's own exit codes, so the rows follow them if their values change.
constexpr int kOk = plan::kExitOk;
constexpr int kBad = plan::kExitBadInput;

// Expected numbers can be worked out by hand. 10 calls of 180 s in 15 minutes are 10 * 180 / 900 =
// 2 erlangs; with 4 agents that is 50 % occupancy, and a shrinkage of 22,5 % makes 4 / 0.775 =
// 5.16, rounded up to 6 scheduled. 1 call gives 0.2 erlangs, and the 6 in its min_agents cell
// outranks --min-agents 2. Columns in messages count characters from 1: in
// "interval,calls,offered,aht" the second calls column starts at 16. A missing cell is reported
// one past the end of its line, as in the tab-separated row of 8 characters.
INSTANTIATE_TEST_SUITE_P(
    Exports, ForecastShape,
    ::testing::Values(
        // Columns by name: 195 calls at 12 s, not 12 calls at 195 s.
        ShapeCase{"ColumnsInAnotherOrder",
                  {},
                  "interval,aht_seconds,calls\n08:00,12,195\n08:15,12,195\n",
                  kOk,
                  "08:00,195,12,",
                  ""},
        ShapeCase{"HeaderOfSpacesAndUnits",
                  {},
                  "Start Time,Calls Offered,AHT (s)\n08:00,10,180\n08:15,10,180\n",
                  kOk,
                  "08:00,10,180,",
                  ""},
        ShapeCase{"GermanHeader",
                  {},
                  "Intervall;Anrufe;AHT\n08:00;10;180\n08:15;12,5;180\n",
                  kOk,
                  "08:00,10,180,",
                  ""},
        ShapeCase{"TwoColumnsOfCalls",
                  {},
                  "interval,calls,offered,aht\n08:00,10,10,180\n08:15,10,10,180\n",
                  kBad,
                  "",
                  "line 1, column 16: a second column of the calls offered (columns 2 and 3"},
        ShapeCase{"NamesSomeButNotTheAht",
                  {},
                  "interval,calls,duration\n08:00,10,180\n08:15,10,180\n",
                  kBad,
                  "",
                  "line 1: the header row names no column of the AHT in seconds"},
        ShapeCase{"UnknownWordsReadByPosition",
                  {},
                  "a,b,c\n08:00,10,180\n08:15,10,180\n",
                  kOk,
                  "08:00,10,180,",
                  "read by position, column 1 as the interval start, 2 as the calls offered"},
        ShapeCase{"FirstLineIsData",
                  {},
                  "08:00,10,180\n08:15,10,180\n",
                  kBad,
                  "",
                  "line 1, column 1: expected a header row naming the columns"},
        ShapeCase{"FirstLineIsDataWithNoHeader",
                  {"--no-header"},
                  "08:00,10,180\n08:15,10,180\n",
                  kOk,
                  "08:00,10,180,",
                  ""},
        // The formats exports use.
        ShapeCase{"DecimalAhtRounded",
                  {},
                  "interval,calls,aht\n08:00,10,195.5\n08:15,10,180\n",
                  kOk,
                  "08:00,10,196,",
                  "line 2: AHT with decimals rounded to whole seconds"},
        ShapeCase{"GermanDecimalAht",
                  {},
                  "Intervall;Anrufe;AHT\n08:00;10;188,1\n08:15;10;180\n",
                  kOk,
                  "08:00,10,188,",
                  "rounded to whole seconds"},
        ShapeCase{"HourOfOneDigit",
                  {},
                  "time,calls,aht\n8:00,10,180\n8:15,10,180\n",
                  kOk,
                  "8:00,10,180,",
                  ""},
        ShapeCase{"LocalDateWithDots",
                  {},
                  "Zeit;Anrufe;AHT\n14.12.2026 23:45;10;180\n15.12.2026 00:00;10;180\n",
                  kOk,
                  "14.12.2026 23:45,10,180,",
                  ""},
        ShapeCase{"LocalDateNoSuchMonth",
                  {},
                  "Zeit;Anrufe;AHT\n14.13.2026 23:45;10;180\n15.12.2026 00:00;10;180\n",
                  kBad,
                  "",
                  "line 2, column 1: expected the interval start"},
        ShapeCase{"SlashDateDayFirst",
                  {},
                  "start,calls,aht\n13/12/2026 08:00,10,180\n13/12/2026 08:15,10,180\n",
                  kOk,
                  "13/12/2026 08:00,10,180,",
                  ""},
        ShapeCase{"SlashDateMonthFirstNeedsTheOption",
                  {},
                  "start,calls,aht\n12/13/2026 08:00,10,180\n12/13/2026 08:15,10,180\n",
                  kBad,
                  "",
                  "line 2, column 1: expected the interval start"},
        ShapeCase{"SlashDateMonthFirst",
                  {"--date-order", "mdy"},
                  "start,calls,aht\n12/13/2026 08:00,10,180\n12/13/2026 08:15,10,180\n",
                  kOk,
                  "12/13/2026 08:00,10,180,",
                  ""},
        ShapeCase{"Ranges",
                  {},
                  "interval,calls,aht\n08:00-08:15,10,180\n08:15-08:30,10,180\n",
                  kOk,
                  "08:00-08:15,10,180,",
                  ""},
        ShapeCase{"RangeToMidnight",
                  {},
                  "interval,calls,aht\n23:30-23:45,10,180\n23:45-24:00,10,180\n",
                  kOk,
                  "23:30-23:45,10,180,",
                  ""},
        ShapeCase{"RangeLongerThanTheSpacing",
                  {},
                  "interval,calls,aht\n08:00-08:20,10,180\n08:15-08:30,10,180\n",
                  kBad,
                  "",
                  "line 2, column 1: the interval 08:00-08:20 ends 20 minutes after its start, "
                  "the intervals are 15 minutes long"},
        ShapeCase{"AhtAsClock",
                  {},
                  "interval,calls,aht\n08:00,10,00:03:00\n08:15,10,3:05\n",
                  kOk,
                  "08:00,10,180,",
                  ""},
        ShapeCase{"AhtClockOfBadSeconds",
                  {},
                  "interval,calls,aht\n08:00,10,3:75\n08:15,10,180\n",
                  kBad,
                  "",
                  "line 2, column 10: expected the AHT in seconds (or as MM:SS)"},
        ShapeCase{"TabSeparated",
                  {},
                  "interval\tcalls\taht\n08:00\t10\t180\n08:15\t12\t180\n",
                  kOk,
                  "08:00,10,180,",
                  ""},
        ShapeCase{"TabSeparatedOfTooFewColumns",
                  {},
                  "interval\tcalls\taht\n08:00\t10\n08:15\t12\t180\n",
                  kBad,
                  "",
                  "line 2, column 9: missing column: expected the AHT in seconds"},
        ShapeCase{"TotalsRowLast",
                  {},
                  "interval,calls,aht\n08:00,10,180\n08:15,10,180\nTotal,20,180\n",
                  kOk,
                  "08:00,10,180,",
                  "line 4: the totals row (\"Total\") skipped"},
        ShapeCase{"TotalsRowInTheMiddle",
                  {},
                  "Intervall;Anrufe;AHT\n08:00;10;180\nSumme;10;180\n08:15;10;180\n",
                  kBad,
                  "",
                  "line 3, column 1: a totals row (\"Summe\") between intervals"},
        // Empty intervals and the least staff.
        ShapeCase{"NoCallsNoAgents",
                  {},
                  "interval,calls,aht\n08:00,0,180\n08:15,10,180\n",
                  kOk,
                  "08:00,0,180,0,0,",
                  ""},
        ShapeCase{"NoCallsNoFractionalAgents",
                  {"--fractional"},
                  "interval,calls,aht\n08:00,0,180\n08:15,10,180\n",
                  kOk,
                  "08:00,0,180,0,0,",
                  ""},
        ShapeCase{"NoCallsNoAgentsWithPatience",
                  {"--patience", "120"},
                  "interval,calls,aht\n08:00,0,180\n08:15,10,180\n",
                  kOk,
                  "08:00,0,180,0,0,",
                  ""},
        ShapeCase{"MinAgentsFloor",
                  {"--min-agents", "2"},
                  "interval,calls,aht\n08:00,0,180\n08:15,10,180\n",
                  kOk,
                  "08:00,0,180,0,2,",
                  ""},
        ShapeCase{"MinAgentsColumn",
                  {"--min-agents", "2"},
                  "interval,calls,aht,min_agents\n08:00,1,180,6\n08:15,10,180,\n",
                  kOk,
                  "08:00,1,180,0.2,6,",
                  ""},
        ShapeCase{"MinAgentsColumnOfAFraction",
                  {},
                  "interval,calls,aht,min_agents\n08:00,1,180,1.5\n08:15,10,180,\n",
                  kBad,
                  "",
                  "line 2, column 13: expected the least agents as a whole number"},
        // Goals that look like a slip.
        ShapeCase{"ServiceLevelAsAFraction",
                  {"--sl", "0.8/20"},
                  "interval,calls,aht\n08:00,10,180\n08:15,10,180\n",
                  kBad,
                  "",
                  "--sl: expected the service level in percent, from 1 to 100, found \"0.8/20\"; "
                  "did you mean --sl 80/20?"},
        ShapeCase{"ServiceLevelOfNone",
                  {"--sl", "0"},
                  "interval,calls,aht\n08:00,10,180\n08:15,10,180\n",
                  kBad,
                  "",
                  "--sl: expected the service level in percent, from 1 to 100, found \"0\"\n"},
        ShapeCase{"ShrinkageWithADecimalComma",
                  {"--shrinkage", "22,5"},
                  "interval,calls,aht\n08:00,10,180\n08:15,10,180\n",
                  kOk,
                  "08:00,10,180,2,4,86.074,15.652,17.391,50,6,",
                  ""},
        ShapeCase{"ShrinkageOfTwoCommas",
                  {"--shrinkage", "22,5,1"},
                  "interval,calls,aht\n08:00,10,180\n08:15,10,180\n",
                  kBad,
                  "",
                  "--shrinkage: expected a number"}),
    [](const auto &info) { return std::string(info.param.name); });

// The floor is named in the plan's heading.
TEST(ForecastShapeHeading, NamesTheFloor) {
    // The interval without calls is the one where the floor matters: it needs 0 agents by itself.
    std::istringstream in("interval,calls,aht\n08:00,0,180\n08:15,10,180\n");
    std::ostringstream out, err;
    // The heading is looked for in the table format, so this test asks for it by option; the rows
    // above mostly rely on the default format, which FirstRow can cut into cells.
    ASSERT_EQ(plan::RunPlanner({"--min-agents", "2", "--format", "table"}, in, out, err),
              plan::kExitOk)
        << err.str();
    // The semicolons on both sides pin the phrase as a complete item of the heading, so extra
    // words before or after it would fail.
    EXPECT_NE(out.str().find("; at least 2 agents per interval;"), std::string::npos) << out.str();
}

} // namespace
