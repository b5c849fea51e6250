// SPDX-License-Identifier: MIT
// Reading forecasts: the accepted forms of a start, the interval length, and every kind of
// bad input with the line and column it is reported at.
#include "plan/csvline.h"
#include "plan/forecast.h"
#include "plan/inputerror.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ios>
#include <sstream>
#include <streambuf>
#include <system_error>

namespace {

// Feeds small CSV texts to the forecast reader and compares the rows, or the error, that come
// back. Read wraps a text in a stream under the source name "day.csv"; its defaults of 0 leave the
// interval to be inferred from the starts and the delimiter to be taken from the header. The
// parameterised cases near the end go through Read with those defaults, so each expected message
// depends on inference being on. Tests that need a failing stream, or the rows before spacing is
// checked, call the plan functions directly.
plan::Forecast Read(const std::string &text, std::int32_t interval = 0, char delimiter = 0) {
    std::istringstream in(text);
    return plan::ReadForecast(in, "day.csv", interval, delimiter);
}

TEST(ReadForecast, ReadsClockTimesAndInfersTheInterval) {
    const auto f = Read("interval,calls,aht\n08:00,100,180\n08:30,95.5,200\n09:00,0,0\n");
    ASSERT_EQ(f.rows.size(), 3u);
    EXPECT_EQ(f.intervalMinutes, 30);
    EXPECT_TRUE(f.clockTimes);
    EXPECT_EQ(f.rows[1].start, "08:30");
    EXPECT_EQ(f.rows[1].calls, 95.5f);
    EXPECT_EQ(f.rows[1].ahtSeconds, 200);
    EXPECT_EQ(f.rows[2].line, 4);
}

TEST(ReadForecast, ClockTimesWrapPastMidnight) {
    const auto f = Read("start,calls,aht\n23:00,10,180\n23:30,10,180\n00:00,10,180\n00:30,9,180\n");
    EXPECT_EQ(f.intervalMinutes, 30);
    // A clock time earlier than the row above moves to the next day, which keeps the starts
    // rising: 00:30 is minute 30, held as 1440 + 30 = 1470.
    EXPECT_EQ(f.rows[3].startMinute, 24 * 60 + 30);
}

TEST(ReadForecast, IsoDateTimesAcrossMonthAndYearEnds) {
    const auto f = Read("start,calls,aht\n2025-12-31T23:00,1,1\n2025-12-31 23:30:00,1,1\n"
                        "2026-01-01T00:00Z,1,1\n2026-01-01T01:30+01:00,1,1\n");
    EXPECT_FALSE(f.clockTimes);
    // The step is uniform only if the offset is taken off: 01:30+01:00 is 00:30 UTC, 30 minutes
    // after 00:00Z. Starts without an offset count on the same scale as those with Z.
    EXPECT_EQ(f.intervalMinutes, 30);
    EXPECT_EQ(f.rows[2].startMinute, 20454LL * 1440); // 2026-01-01 is day 20454 of the epoch
}

TEST(ReadForecast, ToleratesSpreadsheetHabits) {
    // Byte-order mark, CRLF, quoted cells, blanks around cells, extra columns, blank lines.
    const auto f = Read("\xEF\xBB\xBF\"start\",\"calls\",\"aht\",\"note\"\r\n"
                        " \"08:00\" , 12 ,\"180\",peak\r\n\r\n08:15,13,181,\r\n");
    // The blank line between the two rows makes no row, and the trailing comma of the last one is
    // just an empty note cell.
    ASSERT_EQ(f.rows.size(), 2u);
    EXPECT_EQ(f.rows[0].start, "08:00");
    EXPECT_EQ(f.rows[0].calls, 12.0f);
    EXPECT_EQ(f.intervalMinutes, 15);
}

TEST(ReadForecast, IntervalOptionAllowsGapsAndOneRow) {
    // The steps here are 15 and 45 minutes, which inference would refuse as non-uniform; a given
    // interval lets 08:30 and 08:45 be absent.
    EXPECT_EQ(Read("s,c,a\n08:00,1,1\n08:15,1,1\n09:00,1,1\n", 15).intervalMinutes, 15);
    // One row has no step to infer from, so the interval can come only from the caller.
    EXPECT_EQ(Read("s,c,a\n08:00,1,1\n", 60).intervalMinutes, 60);
    // Starts must still rise: a repeated or earlier date-time is a mistake, not a gap.
    EXPECT_THROW(Read("s,c,a\n2026-03-02T08:00,1,1\n2026-03-02T08:00,1,1\n", 15), plan::InputError);
}

TEST(ReadForecast, SemicolonsWithDecimalCommasFromTheHeaderLine) {
    // What a spreadsheet writes in a German or French locale.
    const auto f = Read("\xEF\xBB\xBFIntervall;Anrufe;AHT\r\n08:00;12,5;180\r\n"
                        "08:15;\"13,25\";181\r\n08:30; 1,5e2 ;182\r\n");
    // No delimiter is passed, so the semicolons of the header also decide that numbers take a
    // decimal comma, whether bare, quoted or with an exponent: 1,5e2 is 1.5 * 100 = 150.
    ASSERT_EQ(f.rows.size(), 3u);
    EXPECT_EQ(f.rows[0].calls, 12.5f);
    EXPECT_EQ(f.rows[1].calls, 13.25f);
    EXPECT_EQ(f.rows[2].calls, 150.0f);
    EXPECT_EQ(f.intervalMinutes, 15);
}

TEST(ReadForecast, SemicolonHeaderWinsOverCommasInItsNames) {
    // The header holds two semicolons and two commas, so either would split it into three columns
    // and counting cannot settle it; the semicolon has to be preferred.
    const auto f = Read("start;calls, offered;aht, s\n08:00;1,5;180\n08:15;2;180\n");
    EXPECT_EQ(f.rows[0].calls, 1.5f);
}

TEST(ReadForecast, ChosenDelimiterOverridesTheHeader) {
    // Chosen as a comma, a header of semicolons is one column.
    EXPECT_THROW(Read("s;c;a\n08:00;1;1\n08:15;1;1\n", 0, ','), plan::InputError);
    // An explicit semicolon must bring the decimal comma with it, just as one found in the header
    // does.
    const auto f = Read("s;c;a\n08:00;1,5;1\n08:15;1;1\n", 0, ';');
    EXPECT_EQ(f.rows[0].calls, 1.5f);
}

TEST(ReadForecast, ALineOfTheLongestLengthIsRead) {
    // Further columns may be long; the limit is on the line, not on the used cells.
    std::string row = "08:15,2,180,";
    // Pads the row to exactly kMaxLineBytes: the 12 bytes already there are subtracted before the
    // fill is appended. The line break added below is not counted against the limit.
    row += std::string(plan::kMaxLineBytes - row.size(), 'x');
    const auto f = Read("s,c,a,note\n08:00,1,180,\n" + row + "\n");
    EXPECT_EQ(f.rows.size(), 2u);
}

TEST(ReadForecast, DescendingClockTimesAreDaysApartOnlyWithAnInterval) {
    const auto f = Read("s,c,a\n08:30,1,1\n08:15,1,1\n08:00,1,1\n07:45,1,1\n", 15);
    // Each start is earlier than the one above, so each row falls a day later: 08:15 is minute 495
    // of day 1, and 07:45 is minute 465 of day 3. With no interval given, the same rows are
    // refused.
    EXPECT_EQ(f.rows[1].startMinute, 1440 + 495);
    EXPECT_EQ(f.rows[3].startMinute, 3 * 1440 + 465);
}

TEST(ReadForecast, DaysApartNeedAnInterval) {
    const std::string daily = "s,c,a\n2026-03-01T00:00,1,1\n2026-03-02T00:00,1,1\n";
    // The step is 1440 minutes, and inference refuses a day or more; the same text passes once the
    // caller asks for 1440.
    EXPECT_THROW(Read(daily), plan::InputError);
    EXPECT_EQ(Read(daily, 1440).intervalMinutes, 1440);
}

TEST(ReadForecastRows, KeepsClockTimesAsMinutesOfTheDayUntilSpaced) {
    std::istringstream in("s,c,a\n23:45,1,1\n00:00,1,1\n");
    plan::Forecast f = plan::ReadForecastRows(in, "day.csv");
    EXPECT_EQ(f.rows[1].startMinute, 0);
    // CheckSpacing changes the forecast in place: it adds the day to 00:00, turning 0 into 1440,
    // and fills in the interval. Until it has run, the starts of a forecast that crosses midnight
    // do not rise.
    plan::CheckSpacing(f, 0);
    EXPECT_EQ(f.rows[1].startMinute, 1440);
    EXPECT_EQ(f.intervalMinutes, 15);
}

// A stream buffer whose device fails after `good` bytes, as a file stream reports it.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string good)
        : good_(std::move(good)) {
        // The get area points into good_, so it is set only once the member holds the bytes, and
        // good_ must not change afterwards. With an empty string the three pointers are equal and
        // the first read goes straight to underflow.
        setg(good_.data(), good_.data(), good_.data() + good_.size());
    }

protected:
    // Called when the good bytes are used up. An istream catches what its buffer throws and sets
    // badbit, so the reader meets a failed stream rather than a plain end of input.
    int_type underflow() override {
        throw std::ios_base::failure("read", std::error_code(EIO, std::generic_category()));
    }

private:
    std::string good_;
};

TEST(ReadForecast, ReadErrorsGiveTheSystemsReason) {
    // Fails before the first byte, so the message carries no line.
    FailingBuffer first("");
    std::istream firstIn(&first);
    try {
        plan::ReadForecast(firstIn, "day.csv", 0);
        FAIL() << "accepted";
    } catch (const plan::InputError &e) {
        EXPECT_STREQ(e.what(), "day.csv: read error: Input/output error");
    }
    FailingBuffer later("s,c,a\n08:00,1,1\n08:1");
    std::istream laterIn(&later);
    try {
        plan::ReadForecast(laterIn, "day.csv", 0);
        FAIL() << "accepted";
    } catch (const plan::InputError &e) {
        EXPECT_STREQ(e.what(), "day.csv, line 3: read error: Input/output error");
    }
}

TEST(ReadForecast, AFolderIsAReadErrorNotAnEmptyFile) {
    // On Linux a directory can be opened for reading and only the read itself fails, so checking
    // that the stream is open would not catch this.
    std::ifstream folder(std::filesystem::temp_directory_path());
    try {
        plan::ReadForecast(folder, "<stdin>", 0);
        FAIL() << "accepted";
    } catch (const plan::InputError &e) {
        EXPECT_STREQ(e.what(), "<stdin>: read error: Is a directory");
    }
}

struct BadCase {
    const char *name;
    // A std::string rather than a C string, because one case consists of NUL bytes and others are
    // built at run time.
    std::string text;
    // Zero when the error concerns the whole file; a zero column likewise means the whole line.
    // The message leaves out a part that is zero.
    int line;
    int column;
    // A fragment that must occur somewhere in the message, not the full text.
    const char *says;
};

// Rows print as their names, in test listings and failures.
void PrintTo(const BadCase &row, std::ostream *out) {
    *out << row.name;
}

class BadForecastTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadForecastTest, NamesFileLineColumnAndWhatWasExpected) {
    const BadCase &c = GetParam();
    try {
        Read(c.text);
        FAIL() << "accepted: " << c.text;
    } catch (const plan::InputError &e) {
        EXPECT_EQ(e.file(), "day.csv");
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.column(), c.column);
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        const std::string where =
            "day.csv" + (c.line > 0 ? ", line " + std::to_string(c.line) : "") +
            (c.column > 0 ? ", column " + std::to_string(c.column) : "") + ": ";
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
        // Safe to print: no control character reaches the terminal, no cell runs on.
        for (const char ch : std::string(e.what()))
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << e.what();
        EXPECT_LT(std::string(e.what()).size(), 400u) << e.what();
    }
}

// Columns count from 1. A missing cell is placed just past the end of its line: "08:00,100" has 9
// characters, so the AHT is missed at column 10. A bad quoted value is placed at its opening
// quote, but stray text after a closing quote at the text itself. A surplus cell is placed where
// it begins, so 08:00,12,5,180 gives column 12. The cell of 60001 bytes keeps its line under the
// 65536 limit, so it is the cell that gets reported.
INSTANTIATE_TEST_SUITE_P(
    Rejected, BadForecastTest,
    ::testing::Values(
        BadCase{"EmptyFile", "", 0, 0, "empty file"},
        BadCase{"OnlyBlankLines", "\n  \n", 0, 0, "empty file"},
        BadCase{"HeaderWithoutRows", "start,calls,aht\n", 1, 0, "no intervals"},
        BadCase{"HeaderMissingColumn", "start,calls\n08:00,1,1\n", 1, 12, "missing column"},
        BadCase{"RowMissingAht", "s,c,a\n08:00,100\n", 2, 10, "the AHT in seconds"},
        BadCase{"RowMissingCalls", "s,c,a\n08:00\n", 2, 6, "the calls offered"},
        BadCase{"NonNumericCalls", "s,c,a\n08:00,100,180\n08:30,lots,180\n", 3, 7,
                "expected the calls offered as a number, found \"lots\""},
        BadCase{"EmptyCalls", "s,c,a\n08:00,,180\n", 2, 7, "found an empty cell"},
        BadCase{"NotANumberWord", "s,c,a\n08:00,nan,180\n", 2, 7, "as a number"},
        BadCase{"NegativeCalls", "s,c,a\n08:00,-5,180\n", 2, 7, "between 0 and 99999999"},
        BadCase{"NegativeAht", "s,c,a\n08:00,100,180\n08:30,100,-180\n", 3, 11, "non-negative AHT"},
        BadCase{"NonNumericAht", "s,c,a\n08:00,100,3m\n", 2, 11, "AHT in seconds"},
        BadCase{"AhtBeyondField", "s,c,a\n08:00,100,100000\n", 2, 11, "0 to 99999"},
        BadCase{"BadStart", "s,c,a\n8am,100,180\n", 2, 1, "HH:MM or an ISO 8601"},
        BadCase{"ImpossibleClock", "s,c,a\n24:00,100,180\n", 2, 1, "HH:MM"},
        BadCase{"ImpossibleDate", "s,c,a\n2026-02-29T08:00,100,180\n", 2, 1, "ISO 8601"},
        BadCase{"MixedStarts", "s,c,a\n08:00,1,1\n2026-03-02T08:15,1,1\n", 3, 1,
                "like the rows above"},
        BadCase{"NonUniformSpacing", "s,c,a\n08:00,1,1\n08:15,1,1\n08:45,1,1\n", 4, 1,
                "non-uniform spacing: expected a start 15 minutes after 08:15"},
        BadCase{"StartsGoBack", "s,c,a\n2026-03-02T08:00,1,1\n2026-03-02T07:45,1,1\n", 3, 1,
                "later than the row above"},
        BadCase{"RepeatedClockTime", "s,c,a\n08:00,1,1\n08:15,1,1\n08:15,1,1\n", 4, 1,
                "later than the row above (08:15)"},
        BadCase{"OneRowCannotInfer", "s,c,a\n08:00,1,1\n", 2, 0, "give --interval"},
        BadCase{"UnclosedQuote", "s,c,a\n\"08:00,1,1\n", 2, 1, "quoted cell"},
        BadCase{"TextAfterClosingQuote", "s,c,a\n\"08:00\"x,1,1\n", 2, 8,
                "unexpected text after the closing quote"},
        BadCase{"DigitAfterQuotedCalls", "s,c,a\n08:00,\"1\"5,180\n", 2, 10, "closing quote"},
        BadCase{"WordAfterQuotedCalls", "s,c,a\n08:00,\"2\"junk,180\n", 2, 10, "closing quote"},
        BadCase{"WordAfterQuotedCallsAndBlanks", "s,c,a\n08:00, \"2\" junk ,180\n", 2, 12,
                "closing quote"},
        BadCase{"SignTwice", "s,c,a\n08:00,+-0,180\n", 2, 7,
                "expected the calls offered as a number, found \"+-0\""},
        BadCase{"DescendingClockTimes", "s,c,a\n08:30,1,1\n08:15,1,1\n08:00,1,1\n07:45,1,1\n", 3, 1,
                "later than the row above (08:30), found 08:15"},
        BadCase{"DailySpacingInferred", "s,c,a\n2026-03-01T00:00,1,1\n2026-03-02T00:00,1,1\n", 3, 1,
                "1440 minutes, a day or more: give --interval"},
        BadCase{"SpacingBeyondTheIntervalField",
                "s,c,a\n2026-03-01T00:00,1,1\n2026-06-01T00:00,1,1\n", 3, 1, "a day or more"},
        BadCase{"DecimalPointAmongSemicolons", "s;c;a\n08:00;12.5;180\n", 2, 7,
                "found \"12.5\"; numbers in a file separated by semicolons take a decimal comma"},
        BadCase{"QuotedDecimalCommaAmongCommas", "s,c,a\n08:00,\"12,5\",180\n", 2, 7,
                "take a decimal point"},
        BadCase{"BareDecimalCommaAmongCommas", "s,c,a\n08:00,12,5,180\n", 2, 12,
                "found 4 cells where the header row has 3; a decimal comma"},
        BadCase{"CommaRowInASemicolonFile", "s;c;a\n08:00;1;1\n08:15,1,1\n", 3, 10,
                "separated by semicolons, this line uses commas"},
        BadCase{"SemicolonRowInACommaFile", "s,c,a\n08:00;1;1\n", 2, 10,
                "separated by commas, this line uses semicolons"},
        BadCase{"LineOfCommasBeyondTheLimit", std::string(10'000'000, ','), 1, 0,
                "expected lines of at most 65536 bytes"},
        BadCase{"NulBytesWithoutLineBreak", std::string(100'000, '\0'), 1, 0, "65536 bytes"},
        BadCase{"TerminalEscapesShownEscaped", "s,c,a\n08:00,\x1b]0;owned\x07\x1b[2J,180\n", 2, 7,
                "found \"\\x1B]0;owned\\x07\\x1B[2J\""},
        BadCase{"DirectionOverrideShownEscaped",
                "s,c,a\n08:00,\xE2\x80\xAE"
                "081,180\n",
                2, 7, "found \"\\u202E081\""},
        BadCase{"LongCellCut", "s,c,a\n08:00," + std::string(60'000, '9') + "x,180\n", 2, 7,
                "found \"9999999999999999999999999999999999999999... (60001 bytes)\""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ParseStart, SecondsMustBeWhole) {
    std::int64_t minute = 0;
    bool clock = false;
    EXPECT_TRUE(plan::ParseStart("08:30:00", minute, clock));
    // 8 * 60 + 30 = 510; zero seconds are accepted and add nothing.
    EXPECT_EQ(minute, 510);
    // Starts are held in whole minutes, so 15 seconds could not be kept and the start is refused
    // rather than rounded.
    EXPECT_FALSE(plan::ParseStart("08:30:15", minute, clock));
    EXPECT_FALSE(plan::ParseStart("2026-03-02T08:30+25:00", minute, clock));
}

} // namespace
