// SPDX-License-Identifier: MIT
// The korvan-roster command: every option of the table, the help and the manual page, bad
// input named by file, line and column with exit status 2, the reader habits of korvan-plan,
// intervals left under reported with exit status 1, all-or-nothing output, and the service
// level at the roster's staff.
#include "folderfiles.h"
#include "pagecalc/fieldtext.h"
#include "queueing/queueing.h"
#include "roster/cli.h"
#include "roster/options.h"
#include "roster/report.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// One agent from 08:00 to 12:00 and two to 16:00, in 30-minute intervals.
constexpr const char *kDay =
    "interval,agents\n"
    "08:00,1\n08:30,1\n09:00,1\n09:30,1\n10:00,1\n10:30,1\n11:00,1\n11:30,1\n"
    "12:00,2\n12:30,2\n13:00,2\n13:30,2\n14:00,2\n14:30,2\n15:00,2\n15:30,2\n";
// An evening after it that needs agents from 18:00 to 19:00, when no shift of kShifts works.
constexpr const char *kEvening = "16:00,0\n16:30,0\n17:00,0\n17:30,0\n18:00,1\n18:30,1\n19:00,0\n";
// With kDay's half-hour grid, Full may start at 08:00, 08:30, 09:00, 09:30 or 10:00 and takes its
// 30-minute break 120 to 240 minutes in; Half has no break but costs 1.2 an hour against 1. The
// empty fields leave counts and days unrestricted. Expected rosters and column numbers below
// depend on this exact text, so a change here moves them.
constexpr const char *kShifts =
    "name,first_start,last_start,start_step_minutes,length_minutes,break_minutes,"
    "break_earliest_minutes,break_latest_minutes,min_count,max_count,cost_per_hour,days\n"
    "Full,08:00,10:00,30,480,30,120,240,,,1,\n"
    "Half,08:00,12:00,60,240,0,,,,,1.2,\n";

// Each test calls RunRoster in the test process with string streams for standard input, output and
// error, over a folder made afresh in SetUp and removed in TearDown. Tests overwrite day.csv or
// shifts.csv in it before they call Run.
class RosterRun : public ::testing::Test, public FolderFiles {
protected:
    void SetUp() override {
        MakeFolder("korvan-roster-test");
        Write("day.csv", kDay);
        Write("shifts.csv", kShifts);
    }
    void TearDown() override { RemoveFolder(); }

    // Returns the exit status and leaves the text of both streams in out and err. Arguments may
    // hold {dir} anywhere, since the folder's path is known only once SetUp has run; input stands
    // for standard input.
    int Run(std::vector<std::string> args, const std::string &input = "") {
        for (auto &arg : args)
            for (auto at = arg.find("{dir}"); at != std::string::npos; at = arg.find("{dir}"))
                arg.replace(at, 5, dir.string());
        std::istringstream in(input);
        // Cleared for each run, so a test that runs the command twice checks only the latest
        // output.
        out.str("");
        err.str("");
        return roster::RunRoster(args, in, out, err);
    }

    std::ostringstream out;
    std::ostringstream err;
};

// ---- Options --------------------------------------------------------------------------

// A valid use of each option, with what it needs beside it.
std::vector<std::string> UseOf(const roster::OptionSpec &o) {
    using O = roster::OptionId;
    // There is no default case, so a compiler that warns of unhandled enumerators can point to an
    // option added to the table but not here.
    switch (o.id) {
    // --shifts takes a value too, but the calling test appends it; the other three stand alone.
    case O::Shifts:
    case O::Summary:
    case O::Help:
    case O::Version:
        return {o.name};
    case O::Column:
        return {o.name, "agents"};
    case O::Weekday:
        return {o.name, "Mon"};
    case O::Delimiter:
        return {o.name, ","};
    case O::Objective:
        return {o.name, "fit"};
    // A weight is accepted only with the fit objective, which the WeightWithoutFit case below
    // checks from the other side.
    case O::UnderWeight:
    case O::OverWeight:
        return {"--objective", "fit", o.name, "2"};
    case O::TimeLimit:
        return {o.name, "10"};
    // These words go straight to ParseArgs and not through Run, so {dir} stays as written.
    case O::Output:
    case O::Coverage:
        return {o.name, "{dir}/out.csv"};
    case O::Chart:
        return {o.name, "{dir}/chart.svg"};
    // --replan and --sl share one command line, as a goal is refused without --replan.
    case O::Replan:
    case O::Sl:
        return {"--replan", "--sl", "90/15"};
    case O::Asa:
    case O::AnswerTime:
    case O::MaxOccupancy:
    case O::Shrinkage:
        return {"--replan", o.name, "30"};
    // --max-abandon needs a patience beside it. For --patience itself the option then appears
    // twice, 120 and then 5, so the test also relies on a repeated option being accepted.
    case O::Patience:
    case O::MaxAbandon:
        return {"--replan", "--patience", "120", o.name, "5"};
    }
    return {};
}

// Every option of the table is read and carried out: one listed but not handled fails here.
TEST(Options, EveryOptionOfTheTableIsAccepted) {
    for (const roster::OptionSpec &o : roster::Options()) {
        // Shift types are required, so every option is tried on top of a command line that is
        // already complete.
        std::vector<std::string> args = {"--shifts", "shifts.csv"};
        for (const std::string &word : UseOf(o))
            args.push_back(word);
        // UseOf gives only the name for --shifts; without this value the option would end the
        // command line with nothing after it.
        if (o.id == roster::OptionId::Shifts) args.push_back("shifts.csv");
        EXPECT_NO_THROW(roster::ParseArgs(args)) << o.name;
    }
}

// The args are added after a valid --shifts s.csv, so the refusal comes from them alone. The
// message is a fragment that the error must contain, not its whole text.
struct BadOptionCase {
    const char *name;
    std::vector<std::string> args;
    const char *message;
};

class BadOption : public ::testing::TestWithParam<BadOptionCase> {};

TEST_P(BadOption, IsRefusedWithItsReason) {
    std::vector<std::string> args = {"--shifts", "s.csv"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    // Only UsageError is caught: an exception of another type leaves the test body and fails the
    // test, and a normal return reaches ADD_FAILURE.
    try {
        roster::ParseArgs(args);
        ADD_FAILURE() << "accepted";
    } catch (const roster::UsageError &e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Several rows are valid options in a wrong combination: a weight without fit, a goal without
// --replan, two goals at once. NothingToFit sets both weights to 0, which would leave the fit
// objective with nothing to minimize.
INSTANTIATE_TEST_SUITE_P(
    Usage, BadOption,
    ::testing::Values(
        BadOptionCase{"Unknown", {"--shift-types", "x"}, "unknown option --shift-types"},
        BadOptionCase{"ZeroTimeLimit", {"--time-limit", "0"}, "expected a number above 0"},
        BadOptionCase{"WeightWithoutFit", {"--under-weight", "2"}, "add --objective fit"},
        BadOptionCase{"NothingToFit",
                      {"--objective", "fit", "--under-weight", "0", "--over-weight", "0"},
                      "nothing to fit"},
        BadOptionCase{"GoalWithoutReplan", {"--sl", "80/20"}, "add --replan"},
        BadOptionCase{
            "AbandonWithoutPatience", {"--replan", "--max-abandon", "5"}, "give --patience"},
        BadOptionCase{"TwoGoals", {"--replan", "--sl", "80/20", "--asa", "20"}, "choose one goal"},
        BadOptionCase{"WeekdayRange", {"--weekday", "Mon-Fri"}, "expected one day"},
        BadOptionCase{"ChartFormat", {"--chart", "week.pdf"}, "ending in .svg or .png"},
        BadOptionCase{"Objective", {"--objective", "cheap"}, "expected cost or fit"},
        BadOptionCase{"TwoRequirements", {"a.csv", "b.csv"}, "more than one requirement file"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Options, ShiftsAreRequired) {
    EXPECT_THROW(roster::ParseArgs({"day.csv"}), roster::UsageError);
}

// A file that cannot be opened gives an empty string and no error, which is why the caller asserts
// that the text is not empty before searching it.
std::string ReadFile(const char *path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The help lists every option of the table, and the manual page names each (roff's \-).
TEST(Options, HelpAndManualPageNameEveryOption) {
    const std::string help = roster::RosterHelp();
    const std::string manual = ReadFile(KORVAN_ROSTER_MANUAL);
    ASSERT_FALSE(manual.empty()) << KORVAN_ROSTER_MANUAL;
    for (const roster::OptionSpec &o : roster::Options()) {
        // An option that takes a value must be followed by a space in the help, so --sl is not
        // found inside a longer name. An empty value text marks an option without one, and then
        // the name alone is searched for.
        EXPECT_NE(help.find(std::string(o.name) + (*o.value ? " " : "")), std::string::npos)
            << o.name;
        // Whole: "\-\-sl" inside "\-\-slow" would not count.
        std::string roff;
        // Manual pages write a hyphen as \-, so --sl is searched for as \-\-sl.
        for (const char *c = o.name; *c; ++c)
            roff += *c == '-' ? std::string("\\-") : std::string(1, *c);
        bool found = false;
        // Goes through the matches until one is followed by a space, a line end or a quote. A
        // match at the very end of the manual reads the string's terminating null, which is none
        // of these, so it does not count.
        for (auto at = manual.find(roff); !found && at != std::string::npos;
             at = manual.find(roff, at + 1))
            found = std::string(" \n\"").find(manual[at + roff.size()]) != std::string::npos;
        EXPECT_TRUE(found) << o.name << " is not in korvan-roster.1";
    }
    EXPECT_NE(roster::RosterVersion().find("(CBC " + roster::SolverVersion() + ")\n"),
              std::string::npos);
}

// ---- Bad input --------------------------------------------------------------------------

struct BadInputCase {
    const char *name;
    const char *file;  // the file that is wrong: shifts.csv or day.csv
    const char *row;   // the shifts file's row, or the requirement's whole text
    const char *where; // ", line 2, column 17" as the message must name it
    const char *what;
};

// RosterRun already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadInput : public RosterRun, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInput, ExitsTwoNamingFileLineAndColumn) {
    const BadInputCase &c = GetParam();
    // Takes the first line of kShifts with its line end: the count is the position of the first
    // newline plus one.
    const std::string header(kShifts, std::string_view(kShifts).find('\n') + 1);
    if (std::string(c.file) == "shifts.csv")
        Write("shifts.csv", header + c.row);
    else
        Write("day.csv", c.row);
    EXPECT_EQ(Run({"--shifts", "{dir}/shifts.csv", "-o", "{dir}/roster.csv", "{dir}/day.csv"}),
              roster::kExitBadInput);
    const std::string expected = "korvan-roster: " + Path(c.file) + c.where + ": ";
    // rfind from position 0 can match only at the start, so this checks that the message begins
    // with the expected file, line and column.
    EXPECT_EQ(err.str().rfind(expected, 0), 0u) << err.str();
    EXPECT_NE(err.str().find(c.what), std::string::npos) << err.str();
    // The run asked for roster.csv with -o, so its absence shows that nothing was written before
    // the input was refused.
    EXPECT_FALSE(fs::exists(dir / "roster.csv"));
}

// Columns count characters from 1: in "Full,08:10" the name and its comma take five, so the start
// is at column 6. Starts and steps must fit the 30-minute grid of kDay, which 08:10 and 45 do not.
// BreakOutsideShift is the boundary case: 450 + 30 = 480 ends exactly with the shift and is still
// refused. In MinCountNoStartCanMeet the type starts at 17:00 or later while the day ends at
// 16:00, so no start could supply the two shifts.
INSTANTIATE_TEST_SUITE_P(
    Files, BadInput,
    ::testing::Values(
        BadInputCase{"StartOffTheGrid", "shifts.csv", "Full,08:10,10:00,30,480,30,120,240,,,1,\n",
                     ", line 2, column 6", "first_start 08:10"},
        BadInputCase{"StepOffTheGrid", "shifts.csv", "Full,08:00,10:00,45,480,30,120,240,,,1,\n",
                     ", line 2, column 18", "start_step_minutes 45"},
        BadInputCase{"BreakLongerThanShift", "shifts.csv",
                     "Full,08:00,10:00,30,480,480,120,240,,,1,\n", ", line 2, column 25",
                     "expected a break shorter than the shift"},
        BadInputCase{"BreakOutsideShift", "shifts.csv", "Full,08:00,10:00,30,480,30,120,450,,,1,\n",
                     ", line 2, column 32", "not inside the shift"},
        BadInputCase{"BreakAtTheStart", "shifts.csv", "Full,08:00,10:00,30,480,30,0,240,,,1,\n",
                     ", line 2, column 28", "the break would start with the shift"},
        BadInputCase{"MinAboveMax", "shifts.csv", "Full,08:00,10:00,30,480,30,120,240,5,3,1,\n",
                     ", line 2, column 36", "min_count 5 is above max_count 3"},
        BadInputCase{"UnknownDay", "shifts.csv", "Full,08:00,10:00,30,480,30,120,240,,,1,Mon-Fry\n",
                     ", line 2, column 40", "expected days such as Mon-Fri"},
        BadInputCase{"UnquotedDayList", "shifts.csv",
                     "Full,08:00,10:00,30,480,30,120,240,,,1,Sat,Sun\n", ", line 2, column 44",
                     "is quoted: \"Sat,Sun\""},
        BadInputCase{"NegativeCost", "shifts.csv", "Full,08:00,10:00,30,480,30,120,240,,,-1,\n",
                     ", line 2, column 38", "the cost per paid hour from 0"},
        BadInputCase{"NameTwice", "shifts.csv",
                     "Full,08:00,10:00,30,480,30,120,240,,,1,\nFull,08:00,10:00,30,480,0,,,,,1,\n",
                     ", line 3, column 1", "a second shift type named \"Full\""},
        BadInputCase{"MinCountNoStartCanMeet", "shifts.csv",
                     "Full,08:00,10:00,30,480,30,120,240,,,1,\nLate,17:00,18:00,30,240,0,,,2,,1,\n",
                     ", line 3, column 29",
                     "min_count 2 of shift type \"Late\" cannot be met on day 1"},
        BadInputCase{"NegativeRequirement", "day.csv", "interval,agents\n08:00,1\n08:30,-2\n",
                     ", line 3, column 7", "expected the agents required (agents) from 0"},
        BadInputCase{"GridNotUniform", "day.csv", "interval,agents\n08:00,1\n08:30,1\n09:15,1\n",
                     ", line 4, column 1", "non-uniform grid"},
        BadInputCase{"StartsNotRising", "day.csv",
                     "interval,agents\n2026-03-02T08:00,1\n2026-03-02T07:30,1\n",
                     ", line 3, column 1", "expected a start later than the row above"}),
    [](const auto &info) { return std::string(info.param.name); });

// A day that needs agents needs a shift type that works on it; a day that needs none does not.
TEST_F(RosterRun, NoShiftTypeForADayNamesTheDay) {
    Write("shifts.csv", "name,first_start,last_start,start_step_minutes,length_minutes,days\n"
                        "Saturday,08:00,08:00,30,60,Sat\n");
    Write("day.csv", "interval,agents\n2026-03-02T08:00,0\n2026-03-02T08:30,1\n");
    EXPECT_EQ(Run({"--shifts", "{dir}/shifts.csv", "{dir}/day.csv"}), roster::kExitBadInput);
    EXPECT_EQ(err.str(), "korvan-roster: " + Path("day.csv") +
                             ", line 3, column 18: no shift type works on Mon 2026-03-02, which "
                             "needs agents: expected a shift type whose days include it\n");
    // With both needs at 0 the same shift file is accepted, and the roster is the header with no
    // rows.
    Write("day.csv", "interval,agents\n2026-03-02T08:00,0\n2026-03-02T08:30,0\n");
    EXPECT_EQ(Run({"--shifts", "{dir}/shifts.csv", "{dir}/day.csv"}), roster::kExitOk) << err.str();
    EXPECT_EQ(out.str(), std::string(roster::kRosterHeader) + "\n");
}

// ---- Reader habits -------------------------------------------------------------------------

struct HabitCase {
    const char *name;
    std::string shifts;
    std::string day;
};

// The shifts and the day with semicolons, and a decimal comma in each.
HabitCase SpreadsheetFiles() {
    // Every comma becomes a semicolon first, and the decimal commas are put in afterwards; in the
    // other order they would be turned into separators as well.
    const auto semicolons = [](std::string text) {
        for (char &c : text)
            if (c == ',') c = ';';
        return text;
    };
    std::string shifts = semicolons(kShifts);
    shifts.replace(shifts.find("1.2"), 3, "1,2");
    std::string day = semicolons(kDay);
    // The first interval now needs 0.5 agents and not 1. The expected roster stays the same
    // because agents are whole, so half an agent still takes one.
    day.replace(day.find("08:00;1"), 7, "08:00;0,5");
    return {"SemicolonsAndDecimalCommas", shifts, day};
}

class Habits : public RosterRun, public ::testing::WithParamInterface<HabitCase> {};

// The same roster from the files as spreadsheets write them.
TEST_P(Habits, GiveTheSameRoster) {
    // The first run, on the files SetUp wrote, gives the expected roster; the second reads the
    // rewritten files from the same paths, so only their format can make a difference.
    ASSERT_EQ(Run({"--shifts", "{dir}/shifts.csv", "{dir}/day.csv"}), roster::kExitOk) << err.str();
    const std::string expected = out.str();
    Write("shifts.csv", GetParam().shifts);
    Write("day.csv", GetParam().day);
    ASSERT_EQ(Run({"--shifts", "{dir}/shifts.csv", "{dir}/day.csv"}), roster::kExitOk) << err.str();
    EXPECT_EQ(out.str(), expected);
}

std::string Crlf(const std::string &text) {
    std::string out;
    for (const char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// The first bytes of ByteOrderMarkAndCrlf are the UTF-8 byte order mark, which must not become
// part of the first column's name. The reordered file also drops min_count, max_count and days, so
// a missing column has to mean the same as the empty fields in kShifts.
INSTANTIATE_TEST_SUITE_P(
    Files, Habits,
    ::testing::Values(
        SpreadsheetFiles(),
        HabitCase{"ByteOrderMarkAndCrlf", "\xEF\xBB\xBF" + Crlf(kShifts),
                  "\xEF\xBB\xBF" + Crlf(kDay)},
        HabitCase{"ColumnsInAnotherOrderAndBlankLines",
                  "length_minutes,name,first_start,last_start,start_step_minutes,break_minutes,"
                  "break_earliest_minutes,break_latest_minutes,cost_per_hour\n\n"
                  "480,Full,08:00,10:00,30,30,120,240,1\n240,Half,08:00,12:00,60,0,,,1.2\n\n",
                  std::string(kDay) + "\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Runs ---------------------------------------------------------------------------------

TEST_F(RosterRun, WritesTheRosterToStandardOutput) {
    // Three Half shifts of 4 hours at 1.2 cost 14.4 and fit the day exactly. Two Full shifts from
    // 08:00 with staggered breaks would cover it too, but their 15 working hours at 1 already cost
    // more.
    ASSERT_EQ(Run({"--shifts", "{dir}/shifts.csv", "{dir}/day.csv"}), roster::kExitOk) << err.str();
    EXPECT_EQ(out.str(), std::string(roster::kRosterHeader) +
                             "\n1,Half,08:00,12:00,,1\n1,Half,12:00,16:00,,2\n");
    EXPECT_TRUE(err.str().empty()) << err.str();
}

// Intervals outside every shift's hours are reported, the rest is planned and written, and
// the exit status says so.
TEST_F(RosterRun, UncoveredIntervalsAreReportedAndTheRestPlanned) {
    // The latest Full runs from 10:00 to 18:00, so nothing reaches 18:00 or 18:30. These two
    // neighbouring intervals are reported as one range, 18:00-19:00, and both files are still
    // written although the status is kExitShort.
    Write("day.csv", std::string(kDay) + kEvening);
    EXPECT_EQ(Run({"--shifts", "{dir}/shifts.csv", "-o", "{dir}/roster.csv", "--coverage",
                   "{dir}/coverage.csv", "{dir}/day.csv"}),
              roster::kExitShort);
    EXPECT_NE(err.str().find("2 intervals are under the requirement; the rest is planned:\n"
                             "  1 18:00-19:00 (no shift type works there)\n"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(Read("roster.csv").rfind(roster::kRosterHeader, 0), 0u);
    EXPECT_NE(Read("coverage.csv").find("\n18:30,1,0,0,0,1\n19:00,0,0,0,0,0\n"), std::string::npos)
        << Read("coverage.csv");
}

// A bad requirement changes no file; nor may an output replace an input.
TEST_F(RosterRun, FailedRunLeavesEveryFileAsItWas) {
    // An old roster is put in place so that a run which opened or emptied its output too early
    // would show. The bad value is in the last row, after one that reads well.
    Write("roster.csv", "old roster\n");
    Write("day.csv", "interval,agents\n08:00,1\n08:30,lots\n");
    EXPECT_EQ(Run({"--shifts", "{dir}/shifts.csv", "-o", "{dir}/roster.csv", "--coverage",
                   "{dir}/coverage.csv", "--chart", "{dir}/chart.svg", "{dir}/day.csv"}),
              roster::kExitBadInput);
    EXPECT_EQ(Read("roster.csv"), "old roster\n");
    EXPECT_FALSE(fs::exists(dir / "coverage.csv"));
    EXPECT_FALSE(fs::exists(dir / "chart.svg"));
    // The requirement is valid again, so the refusal can come only from --coverage naming the same
    // file as the input.
    Write("day.csv", kDay);
    EXPECT_EQ(Run({"--shifts", "{dir}/shifts.csv", "--coverage", "{dir}/day.csv", "{dir}/day.csv"}),
              roster::kExitBadInput);
    EXPECT_NE(err.str().find("would replace the requirement"), std::string::npos) << err.str();
    EXPECT_EQ(Read("day.csv"), kDay);
}

// The evening adds two intervals that no shift reaches, which gives the chart something to mark.
// The three layers are looked up by the id of their SVG group, so renaming an id breaks this test.
TEST_F(RosterRun, ChartMarksTheIntervalsUnder) {
    Write("day.csv", std::string(kDay) + kEvening);
    Run({"--shifts", "{dir}/shifts.csv", "--chart", "{dir}/chart.svg", "--summary",
         "{dir}/day.csv"});
    const std::string svg = Read("chart.svg");
    for (const char *id : {"agents-required", "agents-working", "under-cover"})
        EXPECT_NE(svg.find(std::string("<g id=\"") + id + "\">"), std::string::npos) << id;
    EXPECT_NE(err.str().find("Intervals under: 2 (2 where no shift type works)\n"),
              std::string::npos)
        << err.str();
}

// The service level at the roster's staff: each interval through the queueing library, each
// day over all its calls.
TEST_F(RosterRun, ReplanMeasuresEachIntervalAndTheDay) {
    // The clock times pass midnight, so 00:00 and 00:30 belong to a second day. The one possible
    // start, 23:00, lasts 120 minutes and covers all four intervals, so the largest need, 3, sets
    // the staff for the whole night.
    Write("day.csv", "interval,calls,aht_seconds,agents_scheduled\n"
                     "23:00,40,180,3\n23:30,10,180,1\n00:00,30,180,2\n00:30,0,180,0\n");
    Write("shifts.csv", "name,first_start,last_start,start_step_minutes,length_minutes\n"
                        "Night,23:00,23:00,30,120\n");
    ASSERT_EQ(Run({"--shifts", "{dir}/shifts.csv", "--replan", "--patience", "60", "--sl", "80/20",
                   "--coverage", "{dir}/coverage.csv", "--summary", "{dir}/day.csv"}),
              roster::kExitOk)
        << err.str();
    std::istringstream lines(Read("coverage.csv"));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, std::string(roster::kCoverageHeader) + roster::kReplanColumns);
    // Three agents all night; the first day holds the first two intervals.
    const double calls[] = {40, 10, 30};
    double answered[2] = {0, 0};
    // ErlangA takes calls per hour, so the calls of a half hour are doubled; 180, 60 and 20 repeat
    // the handle time, patience and answer time of the run. Each interval's level is weighted by
    // its calls. The fourth interval has no calls and adds nothing to its day.
    for (int t = 0; t < 3; ++t) {
        const queueing::Measures m = queueing::ErlangA(3, calls[t] * 2, 180, 60, 20);
        answered[t < 2 ? 0 : 1] += calls[t] * m.serviceLevel;
    }
    // The last field of a row holds the level of the whole day, here over 40 + 10 = 50 calls.
    std::getline(lines, line);
    EXPECT_EQ(line.substr(line.rfind(',') + 1), pagecalc::FieldText(100 * answered[0] / 50, 3, "."))
        << line;
    // The first read passes over the 23:30 row and the second reaches 00:00, the first row of the
    // second day, whose 30 calls all fall in that interval.
    std::getline(lines, line);
    std::getline(lines, line);
    EXPECT_EQ(line.substr(line.rfind(',') + 1), pagecalc::FieldText(100 * answered[1] / 30, 3, "."))
        << line;
    EXPECT_NE(err.str().find("day 1: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Erlang A, mean patience 60 s"), std::string::npos) << err.str();
}

TEST_F(RosterRun, ReplanNeedsCallsAndHandleTime) {
    EXPECT_EQ(Run({"--shifts", "{dir}/shifts.csv", "--replan", "{dir}/day.csv"}),
              roster::kExitBadInput);
    EXPECT_NE(err.str().find(Path("day.csv") + ", line 1: --replan measures"), std::string::npos)
        << err.str();
}

// An HH:MM day is a Saturday only when --weekday says so.
TEST_F(RosterRun, WeekdayNamesTheDayOfClockTimes) {
    // The Saturday type covers all 8 hours without a break at 0.5 an hour. Two of them cost 8,
    // less than the 14.4 of the Half shifts, even though the morning then has one agent too many.
    // So it is chosen whenever it may work, and its absence on Friday comes from the day rule
    // alone. The second run also shows that the day name is read in lower case.
    Write("shifts.csv", std::string(kShifts) + "Saturday,08:00,08:00,30,480,0,,,,,0.5,Sat\n");
    ASSERT_EQ(Run({"--shifts", "{dir}/shifts.csv", "--weekday", "Fri", "{dir}/day.csv"}),
              roster::kExitOk);
    EXPECT_EQ(out.str().find("Saturday"), std::string::npos);
    ASSERT_EQ(Run({"--shifts", "{dir}/shifts.csv", "--weekday", "sat", "{dir}/day.csv"}),
              roster::kExitOk);
    EXPECT_EQ(out.str(), std::string(roster::kRosterHeader) + "\n1,Saturday,08:00,16:00,,2\n");
}

// Without a requirement file among the arguments the text comes from the input stream, and
// messages then name it <stdin> in place of a path.
TEST_F(RosterRun, ReadsTheRequirementFromStandardInput) {
    EXPECT_EQ(Run({"--shifts", "{dir}/shifts.csv", "--column", "agents"}, kDay), roster::kExitOk)
        << err.str();
    EXPECT_EQ(Run({"--shifts", "{dir}/shifts.csv", "--column", "calls"}, kDay),
              roster::kExitBadInput);
    EXPECT_NE(err.str().find("<stdin>, line 1: no column named \"calls\""), std::string::npos)
        << err.str();
}

} // namespace
