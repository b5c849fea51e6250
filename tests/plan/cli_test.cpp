// SPDX-License-Identifier: MIT
// The korvan-plan command: exit statuses, where output goes, and that a failed run leaves no
// output file behind (nor changes an existing one).
#include "plan/cli.h"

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

class PlannerRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("korvan-plan-test-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write("day.csv", "interval,calls,aht_seconds\n08:00,100,180\n08:30,95,180\n");
        Write("bad.csv", "interval,calls,aht_seconds\n08:00,100,180\n08:30,lots,180\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string &name) const { return (dir / name).string(); }

    void Write(const std::string &name, const std::string &text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    std::string Read(const std::string &name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    int Run(std::vector<std::string> args, const std::string &input = "",
            const plan::PngRenderer &png = {}) {
        std::istringstream in(input);
        out.str("");
        err.str("");
        return plan::RunPlanner(args, in, out, err, png);
    }

    fs::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PlannerRun, HelpDocumentsEveryOptionWithAnExample) {
    EXPECT_EQ(Run({"--help"}), plan::kExitOk);
    const std::string help = out.str();
    for (const char *option : {"--sl", "--asa", "--answer-time", "--max-occupancy", "--interval",
                               "--shrinkage ", "--shrinkage-profile", "--delimiter", "-o, --output",
                               "--format", "--chart", "--help", "Exit status"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    std::size_t examples = 0;
    for (auto at = help.find("Example"); at != std::string::npos; at = help.find("Example", at + 1))
        ++examples;
    EXPECT_GE(examples, 11u); // one per option with a value, and the closing example
}

TEST_F(PlannerRun, PlansAFileToStandardOutput) {
    ASSERT_EQ(Run({Path("day.csv")}), plan::kExitOk) << err.str();
    EXPECT_EQ(out.str().rfind("interval,calls,aht_seconds,workload_erlangs,", 0), 0u);
    EXPECT_NE(out.str().find("\n08:00,100,180,10,14,"), std::string::npos) << out.str();
    EXPECT_TRUE(err.str().empty());
}

TEST_F(PlannerRun, ReadsStandardInput) {
    ASSERT_EQ(Run({"--asa", "20"}, "s,c,a\n08:00,100,180\n08:30,100,180\n"), plan::kExitOk);
    EXPECT_NE(out.str().find("\n08:00,100,180,10,13,"), std::string::npos) << out.str();
}

TEST_F(PlannerRun, OutputFileAndChartAppearTogether) {
    ASSERT_EQ(Run({"--format", "table", "-o", Path("plan.txt"), "--chart", Path("day.svg"),
                   Path("day.csv")}),
              plan::kExitOk)
        << err.str();
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(Read("plan.txt").rfind("Interval", 0), 0u);
    const std::string svg = Read("day.svg");
    EXPECT_NE(svg.find("id=\"agents-scheduled\""), std::string::npos);
    EXPECT_EQ(Files(), (std::vector<std::string>{"bad.csv", "day.csv", "day.svg", "plan.txt"}));
}

TEST_F(PlannerRun, PngGoesThroughTheRenderer) {
    const plan::PngRenderer fake = [](const plan::ChartDrawing &d, std::string &png,
                                      std::string &) {
        png = "PNG " + std::to_string(d.shapes.size());
        return true;
    };
    ASSERT_EQ(Run({"--chart", Path("day.png"), Path("day.csv")}, "", fake), plan::kExitOk);
    EXPECT_EQ(Read("day.png").rfind("PNG ", 0), 0u);
    EXPECT_EQ(Run({"--chart", Path("day2.png"), Path("day.csv")}), plan::kExitBadInput);
    EXPECT_FALSE(fs::exists(dir / "day2.png"));
}

TEST_F(PlannerRun, ShrinkageProfileSetsTheScheduledStaff) {
    Write("shrink.csv", "week_hours,40\nBreaks,30,Minutes per 8 Hr Day\n"
                        "Vacation,2,Weeks per Year\n"); // 6.25 + 3.85 = 10.1 percent
    ASSERT_EQ(Run({"--shrinkage-profile", Path("shrink.csv"), Path("day.csv")}), plan::kExitOk);
    EXPECT_NE(out.str().find(",14,88.835,"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(",16\n"), std::string::npos) << out.str(); // 14 / 0.899 = 15.57
}

TEST_F(PlannerRun, SemicolonFilesPlanAsTheirCommaTwins) {
    Write("shrink.csv", "week_hours,40\nBreaks,30,Minutes per 8 Hr Day\n"
                        "Vacation,2.5,Weeks per Year\n");
    Write("day-de.csv", "Intervall;Anrufe;AHT\n08:00;100;180\n08:30;95,5;180\n");
    Write("shrink-de.csv", "week_hours;40\nPausen;30;Minutes per 8 Hr Day\n"
                           "Urlaub;2,5;Weeks per Year\n");
    Write("day-en.csv", "interval,calls,aht\n08:00,100,180\n08:30,95.5,180\n");
    ASSERT_EQ(Run({"--shrinkage-profile", Path("shrink.csv"), Path("day-en.csv")}), plan::kExitOk)
        << err.str();
    const std::string expected = out.str();
    ASSERT_EQ(Run({"--shrinkage-profile", Path("shrink-de.csv"), Path("day-de.csv")}),
              plan::kExitOk)
        << err.str();
    EXPECT_EQ(out.str(), expected);
    ASSERT_EQ(
        Run({"--delimiter", ";", "--shrinkage-profile", Path("shrink-de.csv"), Path("day-de.csv")}),
        plan::kExitOk)
        << err.str();
    EXPECT_EQ(out.str(), expected);
    // The chosen delimiter holds for both files: a comma profile then reads as one column.
    EXPECT_EQ(Run({"--delimiter=;", "--shrinkage-profile", Path("shrink.csv"), Path("day-de.csv")}),
              plan::kExitBadInput);
    EXPECT_NE(err.str().find("this line uses commas"), std::string::npos) << err.str();
}

TEST_F(PlannerRun, AFolderOnStandardInputIsAReadError) {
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
    EXPECT_EQ(Run({"/dev/zero"}), plan::kExitBadInput);
    EXPECT_EQ(err.str(), "korvan-plan: /dev/zero, line 1: expected lines of at most 65536 bytes, "
                         "found a longer one\n");
}

TEST_F(PlannerRun, CellsAndFileNamesReachTheTerminalEscaped) {
    Write("\x1b[2Jday.csv", "s,c,a\n08:00,\x1b]0;title\x07,180\n");
    EXPECT_EQ(Run({Path("\x1b[2Jday.csv")}), plan::kExitBadInput);
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("\\x1B[2Jday.csv, line 2, column 7: expected the calls offered as a "
                             "number, found \"\\x1B]0;title\\x07\""),
              std::string::npos)
        << err.str();
}

// A failed run must leave the directory as it found it: no new file, no temporary, and an
// existing output file untouched.
TEST_F(PlannerRun, BadInputLeavesNoOutput) {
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
    EXPECT_NE(err.str().find("shrink.csv, line 2, column 11: expected a rate unit"),
              std::string::npos)
        << err.str();
    EXPECT_FALSE(fs::exists(dir / "plan.csv"));
}

TEST_F(PlannerRun, MissingInputFileIsBadInput) {
    EXPECT_EQ(Run({Path("none.csv")}), plan::kExitBadInput);
    EXPECT_NE(err.str().find("none.csv: cannot open"), std::string::npos) << err.str();
    EXPECT_EQ(Run({dir.string()}), plan::kExitBadInput);
    EXPECT_NE(err.str().find("is a folder"), std::string::npos) << err.str();
}

TEST_F(PlannerRun, UnwritableOutputFailsWithoutPartialFiles) {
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
    EXPECT_EQ(Read("target.csv").rfind("interval,calls", 0), 0u);
}

TEST_F(PlannerRun, OutputToAPipeWritesIntoThePipe) {
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader that does not block, so the run can open the pipe and the test cannot hang.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(Run({"-o", fifo.string(), Path("day.csv")}), plan::kExitOk) << err.str();
    char buffer[4096] = {};
    const auto got = ::read(reader, buffer, sizeof buffer - 1);
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo));
    ASSERT_GT(got, 0);
    EXPECT_EQ(std::string(buffer).rfind("interval,calls", 0), 0u);
}

TEST_F(PlannerRun, OutputToADirectoryIsRefused) {
    fs::create_directory(dir / "sub");
    EXPECT_EQ(Run({"-o", Path("sub"), Path("day.csv")}), plan::kExitWriteFailed);
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    EXPECT_TRUE(fs::is_empty(dir / "sub"));
}

struct UsageCase {
    const char *name;
    std::vector<std::string> args;
    const char *says;
};

// Rows print as their names, in test listings and failures.
void PrintTo(const UsageCase &row, std::ostream *out) {
    *out << row.name;
}

class PlannerUsage : public PlannerRun, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(PlannerUsage, IsRefusedWithExitTwo) {
    const UsageCase &c = GetParam();
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), Path("day.csv"));
    EXPECT_EQ(Run(args), plan::kExitBadInput);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("--help"), std::string::npos);
    EXPECT_TRUE(out.str().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Options, PlannerUsage,
    ::testing::Values(
        UsageCase{"UnknownOption", {"--staff"}, "unknown option --staff"},
        UsageCase{"ServiceLevelAboveHundred", {"--sl", "120/20"}, "--sl: expected a number"},
        UsageCase{"ServiceLevelNotANumber", {"--sl=high"}, "found \"high\""},
        UsageCase{"TwoGoals", {"--sl", "80/20", "--asa", "20"}, "choose one goal"},
        UsageCase{"TwoAnswerTimes", {"--sl", "80/20", "--answer-time", "15"}, "two different"},
        UsageCase{"NegativeAsa", {"--asa", "-1"}, "--asa: expected a number from 0"},
        UsageCase{"OccupancyZero", {"--max-occupancy", "0"}, "--max-occupancy"},
        UsageCase{"FullShrinkage", {"--shrinkage", "100"}, "up to but not including 100"},
        UsageCase{
            "TwoShrinkages", {"--shrinkage", "20", "--shrinkage-profile", "x.csv"}, "choose one"},
        UsageCase{"FractionalInterval", {"--interval", "7.5"}, "whole minutes"},
        UsageCase{"UnknownFormat", {"--format", "xml"}, "expected csv or table"},
        UsageCase{"ChartType", {"--chart", "day.pdf"}, "ending in .svg or .png"},
        UsageCase{"MissingValue", {"--interval"}, "expected a value"},
        UsageCase{"UnknownDelimiter", {"--delimiter", "tab"}, "--delimiter: expected \",\" or"},
        UsageCase{"TwoForecasts", {"other.csv"}, "more than one forecast"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
