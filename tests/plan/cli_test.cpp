// SPDX-License-Identifier: MIT
// The korvan-plan command: exit statuses, where output goes, and that a failed run leaves no
// output file behind (nor changes an existing one).
#include "folderfiles.h"
#include "plan/cli.h"
#include "plan/describe.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Runs the whole command inside the test process through plan::RunPlanner, with string streams
// standing for standard input, output and error. SetUp makes a folder with one good and one bad
// forecast, a test adds its own files, and Run leaves its text in out and err for the checks.
// Files and Snapshot show what a run left on disk. The table-driven suites below derive from this
// fixture, so each of their cases also starts with a fresh folder.
class PlannerRun : public ::testing::Test, public FolderFiles {
protected:
    void SetUp() override {
        MakeFolder("korvan-plan-test");
        Write("day.csv", "interval,calls,aht_seconds\n08:00,100,180\n08:30,95,180\n");
        // The second data row is the bad one, so a run fails only after it has already read a good
        // row.
        Write("bad.csv", "interval,calls,aht_seconds\n08:00,100,180\n08:30,lots,180\n");
    }
    void TearDown() override { RemoveFolder(); }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives names in no set order, so they are sorted to compare equal to
        // a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Both output streams are emptied first, so a test that calls this several times sees only the
    // text of the latest run; a test that needs earlier output copies it before the next call.
    // With the default arguments there is no PNG renderer, and standard input is an empty string.
    int Run(std::vector<std::string> args, const std::string &input = "",
            const plan::PngRenderer &png = {}, const plan::StandardStreams &streams = {}) {
        std::istringstream in(input);
        out.str("");
        err.str("");
        return plan::RunPlanner(args, in, out, err, png, streams);
    }

    // The arguments with every "{dir}" replaced by the test folder.
    std::vector<std::string> InDir(std::vector<std::string> args) const {
        // Case tables are built before any test folder exists, so their arguments carry a
        // placeholder that is filled in here. The 5 is the length of "{dir}", and the inner loop
        // repeats until the argument holds no further placeholder.
        for (auto &arg : args)
            for (auto at = arg.find("{dir}"); at != std::string::npos; at = arg.find("{dir}"))
                arg.replace(at, 5, dir.string());
        return args;
    }

    // Every file of the folder with its contents, to show that a run changed nothing.
    std::vector<std::pair<std::string, std::string>> Snapshot() const {
        std::vector<std::pair<std::string, std::string>> files;
        // is_regular_file follows links, so a link is recorded with its target's contents.
        // Anything that is not a regular file gets an empty string and is compared by name only.
        for (const auto &name : Files())
            files.emplace_back(name, fs::is_regular_file(dir / name) ? Read(name) : "");
        return files;
    }

    // These are members and not locals of Run, so the tests that call RunPlanner directly can pass
    // them too.
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PlannerRun, HelpDocumentsEveryOptionWithAnExample) {
    EXPECT_EQ(Run({"--help"}), plan::kExitOk);
    const std::string help = out.str();
    // "--shrinkage " ends in a space so that "--shrinkage-profile" cannot satisfy it.
    for (const char *option : {"--sl",
                               "--asa",
                               "--answer-time",
                               "--max-occupancy",
                               "--max-abandon",
                               "--patience",
                               "--fractional",
                               "patience_seconds",
                               "Definitions:",
                               "Erlang A",
                               "--interval",
                               "--shrinkage ",
                               "--shrinkage-profile",
                               "--delimiter",
                               "-o, --output",
                               "--format",
                               "--summary",
                               "--chart",
                               "--help",
                               "--version",
                               "Exit status"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    std::size_t examples = 0;
    // Searching on from at + 1 steps past the match just counted; starting at the same place would
    // find it forever.
    for (auto at = help.find("Example"); at != std::string::npos; at = help.find("Example", at + 1))
        ++examples;
    EXPECT_GE(examples, 11u); // one per option with a value, and the closing example
}

TEST_F(PlannerRun, VersionNamesTheProgram) {
    EXPECT_EQ(Run({"--version"}), plan::kExitOk);
    EXPECT_EQ(out.str(), plan::PlannerVersion());
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // other tests use the same idiom for headers.
    EXPECT_EQ(out.str().rfind("korvan-plan ", 0), 0u);
    // Longer than the bare name and newline, so some version text must stand between them.
    EXPECT_GT(out.str().size(), std::string("korvan-plan \n").size());
    EXPECT_EQ(out.str().back(), '\n');
    EXPECT_TRUE(err.str().empty());
}

TEST_F(PlannerRun, PlansAFileToStandardOutput) {
    ASSERT_EQ(Run({Path("day.csv")}), plan::kExitOk) << err.str();
    EXPECT_EQ(out.str().rfind("interval,calls,aht_seconds,workload_erlangs,", 0), 0u);
    // The rows are 30 minutes apart, so 100 calls of 180 s are 100 * 180 / 1800 = 10 Erlangs, and
    // the default goal of 80% within 20 s needs 14 agents.
    EXPECT_NE(out.str().find("\n08:00,100,180,10,14,"), std::string::npos) << out.str();
    EXPECT_TRUE(err.str().empty());
}

TEST_F(PlannerRun, ReadsStandardInput) {
    // No file is named, so the forecast comes from the input stream. The load is again 10 Erlangs,
    // but an average answer time of 20 s is met by 13 agents, which shows that the goal was taken
    // from the option. The header "s,c,a" shows that the columns go by position here.
    ASSERT_EQ(Run({"--asa", "20"}, "s,c,a\n08:00,100,180\n08:30,100,180\n"), plan::kExitOk);
    EXPECT_NE(out.str().find("\n08:00,100,180,10,13,"), std::string::npos) << out.str();
}

TEST_F(PlannerRun, OutputFileAndChartAppearTogether) {
    ASSERT_EQ(Run({"--format", "table", "-o", Path("plan.txt"), "--chart", Path("day.svg"),
                   "--shrinkage", "10", Path("day.csv")}),
              plan::kExitOk)
        << err.str();
    // With -o the plan goes to the file alone, and nothing is repeated on standard output.
    EXPECT_TRUE(out.str().empty());
    const std::string table = Read("plan.txt");
    EXPECT_EQ(table.rfind("Model: Erlang C", 0), 0u) << table;
    EXPECT_NE(table.find("\n\nInterval  "), std::string::npos) << table;
    const std::string svg = Read("day.svg");
    EXPECT_NE(svg.find("id=\"agents-scheduled\""), std::string::npos);
    // The full listing also proves that no temporary file stays behind after a successful run.
    EXPECT_EQ(Files(), (std::vector<std::string>{"bad.csv", "day.csv", "day.svg", "plan.txt"}));
}

TEST_F(PlannerRun, PngGoesThroughTheRenderer) {
    // Stands in for the real renderer, so this test needs no image library; the text it returns
    // must arrive in the file unchanged.
    const plan::PngRenderer fake = [](const plan::ChartDrawing &d, std::string &png,
                                      std::string &) {
        png = "PNG " + std::to_string(d.shapes.size());
        return true;
    };
    ASSERT_EQ(Run({"--chart", Path("day.png"), Path("day.csv")}, "", fake), plan::kExitOk);
    EXPECT_EQ(Read("day.png").rfind("PNG ", 0), 0u);
    // The same request without a renderer counts as bad input, and no empty chart is left.
    EXPECT_EQ(Run({"--chart", Path("day2.png"), Path("day.csv")}), plan::kExitBadInput);
    EXPECT_FALSE(fs::exists(dir / "day2.png"));
}

TEST_F(PlannerRun, ShrinkageProfileSetsTheScheduledStaff) {
    Write("shrink.csv", "week_hours,40\nBreaks,30,Minutes per 8 Hr Day\n"
                        "Vacation,2,Weeks per Year\n"); // 6.25 + 3.85 = 10.1 percent
    ASSERT_EQ(Run({"--shrinkage-profile", Path("shrink.csv"), Path("day.csv")}), plan::kExitOk);
    // Shrinkage leaves the required staff alone: still 14 agents, who answer 88.835% of the calls
    // in time.
    EXPECT_NE(out.str().find(",14,88.835,"), std::string::npos) << out.str();
    // Scheduled staff are rounded up to whole agents, so 15.57 becomes 16.
    EXPECT_NE(out.str().find(",16,0\n"), std::string::npos) << out.str(); // 14 / 0.899 = 15.57
}

// A semicolon file plans as its comma twin and comes back as it was written: semicolons with
// decimal commas, unless --output-delimiter says otherwise.
TEST_F(PlannerRun, SemicolonFilesPlanAsTheirCommaTwins) {
    Write("shrink.csv", "week_hours,40\nBreaks,30,Minutes per 8 Hr Day\n"
                        "Vacation,2.5,Weeks per Year\n");
    // The column names are German on purpose: the plan must still come out with the same header as
    // the English twin.
    Write("day-de.csv", "Intervall;Anrufe;AHT\n08:00;100;180\n08:30;95,5;180\n");
    Write("shrink-de.csv", "week_hours;40\nPausen;30;Minutes per 8 Hr Day\n"
                           "Urlaub;2,5;Weeks per Year\n");
    Write("day-en.csv", "interval,calls,aht\n08:00,100,180\n08:30,95.5,180\n");
    ASSERT_EQ(Run({"--shrinkage-profile", Path("shrink.csv"), Path("day-en.csv")}), plan::kExitOk)
        << err.str();
    const std::string expected = out.str();
    // The expected German text is derived from the English plan, character by character in one
    // pass. Two separate replacements would go wrong, because decimal points turned into commas
    // would then become semicolons as well.
    std::string german = expected;
    for (char &c : german)
        c = c == ',' ? ';' : c == '.' ? ',' : c;
    // Guards the derived text itself: if the swap did nothing, the comparisons below would test
    // the wrong thing.
    EXPECT_EQ(german.substr(0, 20), "interval;calls;aht_s");
    // Three ways to the same bytes: the semicolon is detected in the files, it is named with
    // --delimiter, or comma files are read and only the output is switched.
    for (const auto &args :
         {std::vector<std::string>{"--shrinkage-profile", Path("shrink-de.csv"),
                                   Path("day-de.csv")},
          {"--delimiter", ";", "--shrinkage-profile", Path("shrink-de.csv"), Path("day-de.csv")},
          {"--output-delimiter", ";", "--shrinkage-profile", Path("shrink.csv"),
           Path("day-en.csv")}}) {
        ASSERT_EQ(Run(args), plan::kExitOk) << err.str();
        EXPECT_EQ(out.str(), german) << args.back();
    }
    // The way back: semicolon input with a comma asked for gives the English plan, decimal points
    // included.
    ASSERT_EQ(Run({"--output-delimiter=,", "--shrinkage-profile", Path("shrink-de.csv"),
                   Path("day-de.csv")}),
              plan::kExitOk)
        << err.str();
    EXPECT_EQ(out.str(), expected);
    // The chosen delimiter holds for both files: a comma profile then reads as one column.
    EXPECT_EQ(Run({"--delimiter=;", "--shrinkage-profile", Path("shrink.csv"), Path("day-de.csv")}),
              plan::kExitBadInput);
    EXPECT_NE(err.str().find("this line uses commas"), std::string::npos) << err.str();
}

// A plan written with semicolons, opened in a spreadsheet and saved again, is a forecast that
// plans the same: the first three columns are the forecast's, in the same decimal mark.
TEST_F(PlannerRun, APlanWithDecimalCommasReadsBackAsItsForecast) {
    // The rows cover fractional calls, an interval with no calls at all, and a large load:
    // 12345.75 calls of 65 s in 15 minutes are about 892 Erlangs.
    Write("day-de.csv", "Intervall;Anrufe;AHT\n08:00;100,25;180\n08:15;95,5;187\n"
                        "08:30;0;0\n08:45;12345,75;65\n");
    // "--sl=80/20" stands for the run in whole agents, so both whole and fractional staff make the
    // round trip.
    for (const char *fractional : {"--sl=80/20", "--fractional"}) {
        ASSERT_EQ(
            Run({fractional, "--shrinkage", "22.5", "-o", Path("plan.csv"), Path("day-de.csv")}),
            plan::kExitOk)
            << err.str();
        const std::string first = Read("plan.csv");
        // Stops here if the calls and handling time were not written with decimal commas, since
        // the second run would then prove little.
        ASSERT_NE(first.find("100,25;180;"), std::string::npos) << first;
        ASSERT_EQ(
            Run({fractional, "--shrinkage", "22.5", "-o", Path("again.csv"), Path("plan.csv")}),
            plan::kExitOk)
            << err.str();
        // Equality of the whole file means that the second run ignored the plan's extra columns
        // and that no digit of the forecast was lost in writing.
        EXPECT_EQ(Read("again.csv"), first) << fractional;
    }
}

// Each separator the CSV can be written with, and the decimal mark that goes with it.
TEST_F(PlannerRun, OutputDelimiterChoosesTheSeparatorAndDecimalMark) {
    // A single row has no neighbour to take the interval length from, so the runs below give
    // --interval=15. The workload is then 12.5 * 180 / 900 = 2.5 Erlangs, a value that shows the
    // decimal mark in a computed column too.
    Write("half.csv", "interval,calls,aht_seconds\n08:00,12.5,180\n");
    // Only the semicolon brings a decimal comma; the comma and the tab keep the point.
    const struct {
        const char *option;
        const char *line;
    } cases[] = {
        {",", "08:00,12.5,180,2.5,"},
        {";", "08:00;12,5;180;2,5;"},
        {"tab", "08:00\t12.5\t180\t2.5\t"},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(Run({"--interval=15", "--output-delimiter", c.option, Path("half.csv")}),
                  plan::kExitOk)
            << err.str();
        EXPECT_NE(out.str().find(c.line), std::string::npos) << c.option << "\n" << out.str();
    }
    EXPECT_EQ(Run({"--output-delimiter", ":", Path("half.csv")}), plan::kExitBadInput);
    EXPECT_NE(err.str().find("expected \",\", \";\" or tab, found \":\""), std::string::npos)
        << err.str();
    // The semicolon alone was accepted above, so what is refused here is its combination with the
    // table format.
    EXPECT_EQ(Run({"--output-delimiter", ";", "--format", "table", Path("half.csv")}),
              plan::kExitBadInput);
    EXPECT_NE(err.str().find("a table has no delimiter"), std::string::npos) << err.str();
}

TEST_F(PlannerRun, AFolderOnStandardInputIsAReadError) {
    // On Linux a folder can be opened as a stream, and the failure comes with the first read. Run
    // always supplies a string stream, so RunPlanner is called directly. The message must differ
    // from that of an empty forecast.
    std::ifstream folder(dir);
    EXPECT_EQ(plan::RunPlanner({}, folder, out, err), plan::kExitBadInput);
    EXPECT_EQ(err.str(), "korvan-plan: <stdin>: read error: Is a directory\n");
}

TEST_F(PlannerRun, AnIoErrorOnTheFirstReadIsAReadError) {
    // Reading a process's memory at address 0 fails with EIO.
    EXPECT_EQ(Run({"/proc/self/mem"}), plan::kExitBadInput);
    EXPECT_EQ(err.str(), "korvan-plan: /proc/self/mem: read error: Input/output error\n");
}

TEST_F(PlannerRun, AnEndlessLineEndsAtTheLimit) {
    // The device yields zero bytes without end and never a newline, so only the limit on a line's
    // length lets this run finish.
    EXPECT_EQ(Run({"/dev/zero"}), plan::kExitBadInput);
    EXPECT_EQ(err.str(), "korvan-plan: /dev/zero, line 1: expected lines of at most 65536 bytes, "
                         "found a longer one\n");
}

TEST_F(PlannerRun, CellsAndFileNamesReachTheTerminalEscaped) {
    // Both the file name and a cell hold terminal control sequences: ESC [2J clears the screen and
    // ESC ]0; sets the window title.
    Write("\x1b[2Jday.csv", "s,c,a\n08:00,\x1b]0;title\x07,180\n");
    EXPECT_EQ(Run({Path("\x1b[2Jday.csv")}), plan::kExitBadInput);
    // No raw escape byte may be left anywhere in the message, whichever part of it came from the
    // file.
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
    // The doubled backslashes are literal text, so the escape byte is expected as the four
    // characters \x1B. Columns count from 1: "08:00," takes six, so the calls start at column 7.
    EXPECT_NE(err.str().find("\\x1B[2Jday.csv, line 2, column 7: expected the calls offered as a "
                             "number, found \"\\x1B]0;title\\x07\""),
              std::string::npos)
        << err.str();
}

// A failed run must leave the directory as it found it: no new file, no temporary, and an
// existing output file untouched.
TEST_F(PlannerRun, BadInputLeavesNoOutput) {
    // One output exists beforehand and the other does not, so the run below checks both halves of
    // the rule at once.
    Write("old.csv", "previous plan\n");
    const auto before = Files();
    EXPECT_EQ(Run({"-o", Path("old.csv"), "--chart", Path("new.svg"), Path("bad.csv")}),
              plan::kExitBadInput);
    EXPECT_NE(err.str().find("bad.csv, line 3, column 7: expected the calls offered as a number"),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Read("old.csv"), "previous plan\n");
}

TEST_F(PlannerRun, BadProfileIsNamedAndLeavesNoOutput) {
    Write("shrink.csv", "week_hours,40\nBreaks,30,per shift\n");
    EXPECT_EQ(
        Run({"--shrinkage-profile", Path("shrink.csv"), "-o", Path("plan.csv"), Path("day.csv")}),
        plan::kExitBadInput);
    // "Breaks," takes seven characters and "30," three, so the unit starts at column 11.
    EXPECT_NE(err.str().find("shrink.csv, line 2, column 11: expected a rate unit"),
              std::string::npos)
        << err.str();
    EXPECT_FALSE(fs::exists(dir / "plan.csv"));
}

TEST_F(PlannerRun, MissingInputFileIsBadInput) {
    EXPECT_EQ(Run({Path("none.csv")}), plan::kExitBadInput);
    EXPECT_NE(err.str().find("none.csv: cannot open"), std::string::npos) << err.str();
    // A folder exists and can be named, so it gets a message of its own instead of "cannot open".
    EXPECT_EQ(Run({dir.string()}), plan::kExitBadInput);
    EXPECT_NE(err.str().find("is a folder"), std::string::npos) << err.str();
}

TEST_F(PlannerRun, UnwritableOutputFailsWithoutPartialFiles) {
    // Only the plan's folder is missing. The chart's path is writable, yet the chart must not
    // appear without its plan.
    EXPECT_EQ(
        Run({"-o", Path("no-such-dir/plan.csv"), "--chart", Path("day.svg"), Path("day.csv")}),
        plan::kExitWriteFailed);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(Files(), (std::vector<std::string>{"bad.csv", "day.csv"}));
}

// Renaming a finished file into place must never replace what is not a plain file: a link
// stays a link (its file gets the plan), a pipe or device is written in place.
TEST_F(PlannerRun, OutputThroughALinkKeepsTheLink) {
    Write("target.csv", "old\n");
    fs::create_symlink(dir / "target.csv", dir / "link.csv");
    ASSERT_EQ(Run({"-o", Path("link.csv"), Path("day.csv")}), plan::kExitOk) << err.str();
    EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
    // The link's target now starts with the plan's header, so the new text went through the link.
    EXPECT_EQ(Read("target.csv").rfind("interval,calls", 0), 0u);
}

TEST_F(PlannerRun, OutputToAPipeWritesIntoThePipe) {
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader that does not block, so the run can open the pipe and the test cannot hang.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(Run({"-o", fifo.string(), Path("day.csv")}), plan::kExitOk) << err.str();
    // Zero-filled, and the read below takes one byte less than its size, so the text always ends
    // in a null character when it is made into a string.
    char buffer[4096] = {};
    // The run has closed its end by now, but the bytes wait in the pipe because the reader was
    // kept open throughout. This works while the plan fits the pipe's buffer, as these two rows
    // do.
    const auto got = ::read(reader, buffer, sizeof buffer - 1);
    ::close(reader);
    // A rename into place would have left a plain file here and an empty pipe at the reader.
    EXPECT_TRUE(fs::is_fifo(fifo));
    ASSERT_GT(got, 0);
    EXPECT_EQ(std::string(buffer).rfind("interval,calls", 0), 0u);
}

TEST_F(PlannerRun, OutputToADirectoryIsRefused) {
    fs::create_directory(dir / "sub");
    EXPECT_EQ(Run({"-o", Path("sub"), Path("day.csv")}), plan::kExitWriteFailed);
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    // The folder must stay empty as well: the plan may not be dropped inside it, nor a temporary
    // file.
    EXPECT_TRUE(fs::is_empty(dir / "sub"));
}

// The CSV is one row per interval; the totals go to standard error only when asked for, and
// only once the plan is written.
TEST_F(PlannerRun, SummaryGoesToStandardErrorOnRequest) {
    ASSERT_EQ(Run({"--summary", Path("day.csv")}), plan::kExitOk) << err.str();
    const std::string csv = out.str();
    // Three newlines are the header and two intervals; a totals row would make a fourth.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << csv;
    EXPECT_EQ(csv.find("total"), std::string::npos);
    // The whole text is compared, so any other message on standard error fails the test. The calls
    // are 100 + 95 = 195. The agents are 14 and 13 for half an hour each, (14 + 13) * 0.5 = 13.5
    // agent-hours, and without shrinkage as many are scheduled.
    EXPECT_EQ(err.str(), "Model: Erlang C: callers wait until answered; whole agents\n"
                         "Goal: 80% of calls answered within 20 s; no occupancy cap; no "
                         "shrinkage\n" +
                             std::string(plan::kDefinitionsText) +
                             "\n"
                             "Totals over 2 intervals of 30 minutes:\n"
                             "  Calls offered      195 calls\n"
                             "  Agents required   13.5 agent-hours\n"
                             "  Agents scheduled  13.5 agent-hours\n");
    // Totals for a plan that was never stored would mislead, so a failed write must leave them
    // out.
    EXPECT_EQ(Run({"--summary", "-o", Path("no-such-dir/plan.csv"), Path("day.csv")}),
              plan::kExitWriteFailed);
    EXPECT_EQ(err.str().find("Totals"), std::string::npos) << err.str();
}

// A person at a terminal is told that the command waits for the forecast; a pipe is not.
struct TerminalCase {
    const char *name;
    std::vector<std::string> args;
    // What the command is told about its standard input; the tests do not need a real terminal.
    bool terminal;
    const char *says; // "" for no message
    // Two rows, so the interval length follows from their times. A case that reads the profile
    // from standard input replaces this text.
    const char *input = "interval,calls,aht\n08:00,100,180\n08:30,100,180\n";
};

void PrintTo(const TerminalCase &row, std::ostream *out) {
    *out << row.name;
}

// PlannerRun already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base. The other table-driven suites in this file do
// the same.
class ReadingATerminal : public PlannerRun, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(ReadingATerminal, SaysSoOnStandardError) {
    const TerminalCase &c = GetParam();
    // The two -1 values give no descriptor for standard input or output, so only the terminal flag
    // differs between cases.
    const int status = Run(InDir(c.args), c.input, {}, plan::StandardStreams{c.terminal, -1, -1});
    EXPECT_EQ(status, plan::kExitOk) << err.str();
    // An empty text demands complete silence, not merely the absence of one message.
    if (*c.says == '\0')
        EXPECT_TRUE(err.str().empty()) << err.str();
    else
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
}

// "FileNamed" has a terminal but does not read from it, and "Pipe" reads standard input without a
// terminal. The message needs both conditions.
INSTANTIATE_TEST_SUITE_P(
    Input, ReadingATerminal,
    ::testing::Values(TerminalCase{"NoFile", {}, true, "reading the forecast from standard input"},
                      TerminalCase{"Dash", {"-"}, true, "reading the forecast from standard input"},
                      TerminalCase{"ProfileFromTheTerminal",
                                   {"--shrinkage-profile", "-", "{dir}/day.csv"},
                                   true,
                                   "reading the shrinkage profile from standard input",
                                   "week_hours,40\nBreaks,30,Minutes per 8 Hr Day\n"},
                      TerminalCase{"FileNamed", {"{dir}/day.csv"}, true, ""},
                      TerminalCase{"Pipe", {}, false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Every spelling GNU tools accept gives the same plan in the same file.
struct SpellingCase {
    const char *name;
    std::vector<std::string> args;
};

void PrintTo(const SpellingCase &row, std::ostream *out) {
    *out << row.name;
}

class OptionSpelling : public PlannerRun, public ::testing::WithParamInterface<SpellingCase> {};

TEST_P(OptionSpelling, GivesThePlan) {
    // The reference plan uses the plain spelling. Its goal differs from the default on purpose:
    // the 14 agents of the default plan answer 88.835% within 20 s, which is short of 90% within
    // 15 s, so a spelling whose --sl was ignored would give another plan.
    ASSERT_EQ(Run({"--sl", "90/15", "-o", Path("expected.csv"), Path("day.csv")}), plan::kExitOk);
    ASSERT_EQ(Run(InDir(GetParam().args)), plan::kExitOk) << err.str();
    // A misread output option would send the plan to standard output, which this catches before
    // the files are compared.
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(Read("plan.csv"), Read("expected.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Gnu, OptionSpelling,
    ::testing::Values(
        SpellingCase{"ValueAfterEquals",
                     {"--sl=90/15", "--output={dir}/plan.csv", "{dir}/day.csv"}},
        SpellingCase{"ValueGluedToTheLetter",
                     {"--sl", "90/15", "-o{dir}/plan.csv", "{dir}/day.csv"}},
        SpellingCase{"OptionsAfterTheFile",
                     {"{dir}/day.csv", "--sl", "90/15", "-o", "{dir}/plan.csv"}},
        SpellingCase{"DoubleDashBeforeTheFile",
                     {"--sl", "90/15", "-o", "{dir}/plan.csv", "--", "{dir}/day.csv"}},
        SpellingCase{"ValueThatLooksLikeAnOption",
                     {"--sl", "90/15", "--output", "{dir}/plan.csv", "{dir}/day.csv"}}),
    [](const auto &info) { return std::string(info.param.name); });

// After "--" a name that starts with "-" is a file, not an option.
TEST_F(PlannerRun, DoubleDashEndsTheOptions) {
    // The file's own name is an option's name. Path would put the folder in front of it and hide
    // the leading dashes, so the run has to use the bare name from inside the folder.
    Write("--help", "interval,calls,aht_seconds\n08:00,100,180\n08:30,95,180\n");
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    const int status = Run({"--", "--help"});
    // Restored before the first assertion, because a failed ASSERT returns at once and would leave
    // the process in a folder that TearDown removes.
    fs::current_path(previous);
    ASSERT_EQ(status, plan::kExitOk) << err.str();
    EXPECT_EQ(out.str().rfind("interval,calls,aht_seconds,workload_erlangs,", 0), 0u);
    // Were "--help" still read as an option here, the status would be kExitOk, as help wins over
    // other errors.
    EXPECT_EQ(Run({"--", Path("missing.csv"), "--help"}), plan::kExitBadInput);
}

// --help and --version answer whatever else is wrong with the command line; the first of the
// two wins.
struct InfoCase {
    const char *name;
    std::vector<std::string> args;
    bool help; // else the version
};

void PrintTo(const InfoCase &row, std::ostream *out) {
    *out << row.name;
}

class HelpAndVersion : public PlannerRun, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(HelpAndVersion, WinOverEveryOtherError) {
    const InfoCase &c = GetParam();
    EXPECT_EQ(Run(InDir(c.args)), plan::kExitOk);
    // The output must be the complete text and nothing else, so no part of a plan or of the other
    // answer may come with it.
    EXPECT_EQ(out.str(), c.help ? plan::PlannerHelp() : plan::PlannerVersion());
    EXPECT_TRUE(err.str().empty()) << err.str();
    // Some of these cases name inputs and outputs as well; the listing shows that no output was
    // created.
    EXPECT_EQ(Files(), (std::vector<std::string>{"bad.csv", "day.csv"}));
}

// The errors lie on both sides of the help option: a bad value before it, a missing value after
// it. In "-ho" the h is met first, so the o that lacks its value does no harm.
INSTANTIATE_TEST_SUITE_P(
    Options, HelpAndVersion,
    ::testing::Values(InfoCase{"HelpAfterABadValue", {"--sl", "high", "--help"}, true},
                      InfoCase{"HelpAfterAnUnknownOption", {"--staff", "-h"}, true},
                      InfoCase{"HelpBeforeAMissingValue", {"--help", "--interval"}, true},
                      InfoCase{
                          "HelpWithTwoGoals", {"--sl", "80/20", "--asa", "20", "--help"}, true},
                      InfoCase{"HelpWithAMissingFile", {"{dir}/none.csv", "--help"}, true},
                      InfoCase{"HelpWithAnOutputThatIsTheInput",
                               {"-o", "{dir}/day.csv", "{dir}/day.csv", "--help"},
                               true},
                      InfoCase{"HelpLetterBeforeAnOptionMissingItsValue", {"-ho"}, true},
                      InfoCase{"VersionAfterAnEmptyValue", {"-o", "", "--version"}, false},
                      InfoCase{"VersionBeforeHelp", {"--version", "--help"}, false},
                      InfoCase{"HelpBeforeVersion", {"--help", "--version"}, true}),
    [](const auto &info) { return std::string(info.param.name); });

// An output that would replace an input, or two outputs to one file, are refused before
// anything is read or written.
struct SharedFileCase {
    const char *name;
    std::vector<std::string> args;
    const char *says;
};

void PrintTo(const SharedFileCase &row, std::ostream *out) {
    *out << row.name;
}

class SharedFile : public PlannerRun, public ::testing::WithParamInterface<SharedFileCase> {
protected:
    void SetUp() override {
        // The base creates the folder, so it must run before anything is written into it.
        PlannerRun::SetUp();
        Write("prof.csv", "week_hours,40\nBreaks,30,Minutes per 8 Hr Day\n");
        // The profile's text under a chart's name: a chart needs an ending that names its format,
        // so this is the file with which a chart can collide with the profile.
        Write("prof.svg", "week_hours,40\nBreaks,30,Minutes per 8 Hr Day\n");
        // A hard link shares no part of its path with the forecast's name that would give it away;
        // only the identity of the file shows that both are one.
        fs::create_hard_link(dir / "day.csv", dir / "day-hard.csv");
        fs::create_symlink(dir / "day.csv", dir / "day-soft.csv");
        Write("old.svg", "<svg/>\n");
        // The same for two outputs: a pair of names for one existing file, one for the chart and
        // one for the plan.
        fs::create_hard_link(dir / "old.svg", dir / "old-hard.svg");
    }
};

TEST_P(SharedFile, IsRefusedAndNothingChanges) {
    // Contents are compared as well as names, because a replaced input would keep its name.
    const auto before = Snapshot();
    EXPECT_EQ(Run(InDir(GetParam().args)), plan::kExitBadInput);
    EXPECT_NE(err.str().find(GetParam().says), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(Snapshot(), before);
}

// The cases differ in how two names meet in one file: the same text, a hard link, a symbolic link,
// or another spelling. In the "./" case c.svg does not exist yet, so there is no file to compare
// and the paths themselves must be recognised as equal.
INSTANTIATE_TEST_SUITE_P(
    Files, SharedFile,
    ::testing::Values(
        SharedFileCase{"OutputIsTheForecast",
                       {"-o", "{dir}/day.csv", "{dir}/day.csv"},
                       "day.csv: the plan (-o) would replace the forecast"},
        SharedFileCase{"OutputIsAHardLinkOfTheForecast",
                       {"-o", "{dir}/day-hard.csv", "{dir}/day.csv"},
                       "day-hard.csv: the plan (-o) would replace the forecast"},
        SharedFileCase{"OutputIsALinkToTheForecast",
                       {"--output={dir}/day-soft.csv", "{dir}/day.csv"},
                       "day-soft.csv: the plan (-o) would replace the forecast"},
        SharedFileCase{
            "OutputIsTheProfile",
            {"-o", "{dir}/prof.csv", "--shrinkage-profile", "{dir}/prof.csv", "{dir}/day.csv"},
            "would replace the shrinkage profile"},
        SharedFileCase{
            "ChartIsTheProfile",
            {"--chart", "{dir}/prof.svg", "--shrinkage-profile", "{dir}/prof.svg", "{dir}/day.csv"},
            "the chart (--chart) would replace the shrinkage profile"},
        SharedFileCase{"ChartIsTheOutput",
                       {"--chart", "{dir}/c.svg", "-o", "{dir}/c.svg", "{dir}/day.csv"},
                       "the plan (-o) and the chart (--chart) are the same file"},
        SharedFileCase{"ChartIsTheOutputSpelledOtherwise",
                       {"--chart", "{dir}/c.svg", "-o", "{dir}/./c.svg", "{dir}/day.csv"},
                       "are the same file"},
        SharedFileCase{"ChartIsAHardLinkOfTheOutput",
                       {"--chart", "{dir}/old.svg", "-o", "{dir}/old-hard.svg", "{dir}/day.csv"},
                       "are the same file"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlannerRun, OutputThatIsStandardInputIsRefused) {
    // The descriptor plays the part of "< day.csv" in a shell. Run still passes an empty string as
    // the stream, so the refusal has to come from comparing the descriptor with the output file.
    const int input = ::open(Path("day.csv").c_str(), O_RDONLY);
    ASSERT_GE(input, 0);
    const auto before = Snapshot();
    EXPECT_EQ(Run({"-o", Path("day.csv")}, "", {}, {false, input, -1}), plan::kExitBadInput);
    ::close(input);
    EXPECT_NE(err.str().find("would replace the forecast on standard input"), std::string::npos)
        << err.str();
    // The forecast must survive with its contents, since opening it for output would already have
    // emptied it.
    EXPECT_EQ(Snapshot(), before);
}

// `korvan-plan --chart c.svg day.csv >> c.svg` would lose the plan under the chart.
TEST_F(PlannerRun, ChartThatIsStandardOutputIsRefused) {
    Write("c.svg", "");
    // Opened for appending, as the shell does for ">>". Run still collects the plan in out; the
    // descriptor only tells the command which file standard output is.
    const int output = ::open(Path("c.svg").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(output, 0);
    EXPECT_EQ(Run({"--chart", Path("c.svg"), Path("day.csv")}, "", {}, {false, -1, output}),
              plan::kExitBadInput);
    ::close(output);
    EXPECT_NE(err.str().find("the plan (standard output) and the chart (--chart) are the same"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(Read("c.svg"), "");
}

// Devices lose nothing to each other: one may take the plan and the forecast.
TEST_F(PlannerRun, DeviceMayBeNamedTwice) {
    if (!fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/null";
    // The status alone proves nothing here, because an empty forecast is bad input in any case.
    // The two checks below show that the refusal was not about shared files.
    EXPECT_EQ(Run({"-o", "/dev/null", "/dev/null"}), plan::kExitBadInput); // empty forecast
    EXPECT_EQ(err.str().find("same file"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("would replace"), std::string::npos) << err.str();
}

// The plan cannot be written, so the chart is not written either.
TEST_F(PlannerRun, FailedPlanWritesNoChart) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Every write to this device fails for lack of space although opening it succeeds, so the
    // failure comes later than with a missing folder.
    EXPECT_EQ(Run({"--chart", Path("c.svg"), "-o", "/dev/full", Path("day.csv")}),
              plan::kExitWriteFailed);
    EXPECT_NE(err.str().find("cannot write /dev/full: No space left"), std::string::npos)
        << err.str();
    EXPECT_EQ(Files(), (std::vector<std::string>{"bad.csv", "day.csv"}));
}

TEST_F(PlannerRun, FailedStandardOutputWritesNoChart) {
    std::istringstream in;
    // A stream without a buffer starts in the bad state. Run always passes out, so RunPlanner is
    // called directly with this stream in its place.
    std::ostream closed(nullptr); // every write fails, as on a full disk
    EXPECT_EQ(plan::RunPlanner({"--chart", Path("c.svg"), Path("day.csv")}, in, closed, err),
              plan::kExitWriteFailed);
    EXPECT_NE(err.str().find("cannot write standard output"), std::string::npos) << err.str();
    EXPECT_EQ(Files(), (std::vector<std::string>{"bad.csv", "day.csv"}));
}

TEST_F(PlannerRun, EmptyForecastNameIsRefused) {
    // An empty name is an error and not the same as no name, which would read standard input.
    EXPECT_EQ(Run({""}), plan::kExitBadInput);
    EXPECT_NE(err.str().find("expected a forecast file name"), std::string::npos) << err.str();
}

// Loads the staffing model cannot staff, and staff too large to count, are refused with the
// row named: never a plan of 0 agents or a wrapped count, never a search of hours.
struct BeyondModelCase {
    const char *name;
    const char *rows;
    std::vector<std::string> options;
    const char *message;
};

void PrintTo(const BeyondModelCase &c, std::ostream *out) {
    *out << c.name;
}

class BeyondTheModel : public PlannerRun, public ::testing::WithParamInterface<BeyondModelCase> {};

TEST_P(BeyondTheModel, IsRefusedNamingTheRow) {
    const BeyondModelCase &c = GetParam();
    Write("load.csv", std::string("interval,calls,aht_seconds\n") + c.rows);
    std::vector<std::string> args = c.options;
    // The case's options go first, then the output and the forecast, so each run has a plan file
    // that must not appear.
    args.insert(args.end(), {"-o", Path("plan.csv"), Path("load.csv")});
    EXPECT_EQ(Run(args), plan::kExitBadInput);
    EXPECT_NE(err.str().find("load.csv, line 2"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    // The refusal must come before any output, not after a plan with a wrong count.
    EXPECT_FALSE(fs::exists(dir / "plan.csv"));
}

// The first two cases reach the same load by different intervals: 21474836 * 3600 / 3600 and
// 5368709 * 3600 / 900 are both 21474836 Erlangs. The third stays just below that with 99999999 *
// 180 / 900 = 19999999.8, but an occupancy of 1% asks for about 2 billion agents. The last is a
// modest load of about 5556 Erlangs, yet its shrinkage leaves roughly one part in 10^16 of the
// staff, so more than 10^19 agents would have to be scheduled.
INSTANTIATE_TEST_SUITE_P(Staffing, BeyondTheModel,
                         ::testing::Values(BeyondModelCase{"WorkloadAtTheSolversLimit",
                                                           "08:00,21474836,3600\n",
                                                           {"--interval", "60"},
                                                           "21474836 Erlangs or more"},
                                           BeyondModelCase{"SameWorkloadInQuarterHours",
                                                           "08:00,5368709,3600\n08:15,1,1\n",
                                                           {},
                                                           "21474836 Erlangs or more"},
                                           BeyondModelCase{"OccupancyCapBeyondTheStaffLimit",
                                                           "08:00,99999999,180\n08:15,1,180\n",
                                                           {"--max-occupancy", "1"},
                                                           "expected a higher --max-occupancy"},
                                           BeyondModelCase{"ScheduledStaffBeyondAnExactCount",
                                                           "08:00,5000,1000\n08:15,5000,1000\n",
                                                           {"--shrinkage", "99.99999999999999"},
                                                           "expected a smaller shrinkage"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
