// SPDX-License-Identifier: MIT
// Lines, redials and the service-level definitions in the planner: the three definitions under
// Erlang C, the lines given or sized for a blocking cap, the redials, blocking reported where
// staff cannot help, and the options and columns refused with their reasons.
#include "commandrun.h"
#include "folderfiles.h"
#include "plan/chart.h"
#include "plan/cli.h"
#include "plan/commandline.h"
#include "plan/forecast.h"
#include "plan/report.h"
#include "plan/staffing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

plan::Forecast Read(const std::string &text) {
    std::istringstream in(text);
    return plan::ReadForecast(in, "day.csv", 15);
}

plan::PlanOptions WithPatience(double patience) {
    plan::PlanOptions o; // --sl 80/20
    o.patienceSeconds = patience;
    return o;
}

// Under Erlang C the three definitions agree: the same CSV, byte for byte, and each heading,
// goal line and chart description names the one it counts.
TEST(ServiceLevelOf, AgreeUnderErlangCAndTheHeadingSaysWhich) {
    const RunResult offered = RunCommand({}, SampleDay());
    ASSERT_EQ(offered.status, plan::kExitOk) << offered.err;
    const struct {
        const char *word;
        const char *goal;
        const char *definition;
    } kCases[] = {
        {"offered", "of calls answered within 20 s;", "over all calls offered, abandoned"},
        {"answered", "counted over calls answered", "over the calls answered"},
        {"virtual", "counted by virtual wait", "were the caller patient"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.word);
        const RunResult csv = RunCommand({"--sl-of", c.word}, SampleDay());
        EXPECT_EQ(csv.out, offered.out);
        const RunResult table = RunCommand({"--sl-of", c.word, "--format", "table"}, SampleDay());
        const auto heading = Lines(table.out);
        ASSERT_GE(heading.size(), 3u);
        EXPECT_NE(heading[1].find(c.goal), std::string::npos) << heading[1];
        EXPECT_NE(heading[2].find(c.definition), std::string::npos) << heading[2];
        plan::PlanOptions options;
        options.serviceLevelOf = plan::ParseArgs({"--sl-of", c.word}).plan.serviceLevelOf;
        const plan::ChartDrawing chart =
            plan::DrawPlanChart(plan::PlanForecast(Read(SampleDay()), options));
        EXPECT_NE(chart.description.find(c.definition), std::string::npos);
    }
}

// With patience the definitions part: over the calls answered the share is higher than over
// all calls offered, so a goal judged on it needs no more staff; the virtual wait counts the
// callers who hung up as if they had waited, so it needs no less than the answered one.
TEST(ServiceLevelOf, DifferWithPatienceAndEachMeetsTheGoal) {
    const plan::Forecast day = Read(SampleDay());
    std::vector<plan::Plan> plans;
    for (const auto of : {plan::ServiceLevelOf::Offered, plan::ServiceLevelOf::Answered,
                          plan::ServiceLevelOf::Virtual}) {
        plan::PlanOptions o = WithPatience(120);
        o.serviceLevelOf = of;
        plans.push_back(plan::PlanForecast(day, o));
    }
    const plan::Plan erlangA = plan::PlanForecast(day, WithPatience(120));
    for (std::size_t i = 0; i < day.rows.size(); ++i) {
        SCOPED_TRACE(day.rows[i].start);
        const auto &offered = plans[0].intervals[i];
        const auto &answered = plans[1].intervals[i].result;
        EXPECT_EQ(offered.method.model, plan::Model::ErlangA); // today's plan, unchanged
        EXPECT_EQ(offered.result.agentsRequired, erlangA.intervals[i].result.agentsRequired);
        EXPECT_EQ(plans[1].intervals[i].method.model, plan::Model::ErlangX);
        EXPECT_LE(answered.agentsRequired, offered.result.agentsRequired);
        for (const auto &p : plans)
            EXPECT_GE(p.intervals[i].result.serviceLevelPercent, 80);
    }
    EXPECT_LT(plans[1].totals.agentHoursRequired, plans[0].totals.agentHoursRequired);
}

// Lines far beyond any queue leave the Erlang A plan as it was, and add the three columns.
TEST(Lines, BeyondAnyQueueGiveTheErlangAPlan) {
    const RunResult a = RunCommand({"--patience", "120"}, SampleDay());
    const RunResult x = RunCommand({"--patience", "120", "--lines", "1000000"}, SampleDay());
    ASSERT_EQ(x.status, plan::kExitOk) << x.err;
    const auto aRows = Lines(a.out), xRows = Lines(x.out);
    ASSERT_EQ(aRows.size(), xRows.size());
    EXPECT_EQ(xRows[0], aRows[0] + ",lines,blocked_percent,redials_per_interval");
    for (std::size_t i = 1; i < aRows.size(); ++i)
        EXPECT_EQ(xRows[i], aRows[i] + ",1000000,0,0");
}

// A row's own lines win over --lines; a blank cell takes --lines, or no limit without it.
TEST(Lines, TheColumnOverridesTheOption) {
    const std::string forecast = "interval,calls,aht_seconds,lines\n"
                                 "08:00,100,180,25\n08:15,100,180,\n";
    const plan::Forecast f = Read(forecast);
    EXPECT_EQ(f.linesColumn, 4);
    plan::PlanOptions o = WithPatience(90);
    o.lines = 40;
    const plan::Plan with = plan::PlanForecast(f, o);
    EXPECT_EQ(with.intervals[0].result.lines, 25);
    EXPECT_EQ(with.intervals[1].result.lines, 40);
    const plan::Plan without = plan::PlanForecast(f, WithPatience(90));
    EXPECT_EQ(without.intervals[0].result.lines, 25);
    EXPECT_FALSE(without.intervals[1].result.lines.has_value());
    EXPECT_EQ(without.intervals[1].method.model, plan::Model::ErlangA);
    // Fewer lines block calls, and the queue they leave needs no more staff.
    EXPECT_GT(with.intervals[0].result.blockedPercent, with.intervals[1].result.blockedPercent);
    EXPECT_LE(with.intervals[0].result.agentsRequired, with.intervals[1].result.agentsRequired);
    const std::string csv = plan::PlanCsv(without);
    EXPECT_NE(csv.find("\n08:15,100,180,20,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",0,0\n", csv.find("\n08:15")), std::string::npos) << csv; // blank lines
}

// --max-blocked sizes each interval's lines: the least that meet the cap at the staff planned,
// which still meets the goals.
TEST(Lines, MaxBlockedSizesTheLeastLinesThatMeetTheCap) {
    const plan::Forecast day = Read(SampleDay());
    for (const bool redialBlocked : {false, true}) {
        SCOPED_TRACE(redialBlocked);
        plan::PlanOptions o = WithPatience(120);
        o.maxBlockedPercent = 1;
        o.redialPercent = 50;
        o.redialBlocked = redialBlocked;
        const plan::Plan p = plan::PlanForecast(day, o);
        for (const auto &interval : p.intervals) {
            SCOPED_TRACE(interval.inputs.start.str());
            const auto &r = interval.result;
            ASSERT_TRUE(r.lines.has_value());
            EXPECT_GE(*r.lines, r.agentsRequired);
            EXPECT_LE(r.blockedPercent, 1);
            EXPECT_GE(r.serviceLevelPercent, 80);
            EXPECT_FALSE(r.blockingAboveCap);
            plan::IntervalInputs fewer = interval.inputs;
            fewer.lines = *r.lines - 1;
            const auto less = plan::PlanInterval(fewer, o).result;
            if (less.agentsRequired == r.agentsRequired) {
                EXPECT_GT(less.blockedPercent, 1);
            }
        }
    }
}

// Callers who call again add to the load: redials appear and the staff grows with the share;
// blocked callers who call again add more.
TEST(Redials, AddToTheLoad) {
    const plan::Forecast day = Read(SampleDay());
    plan::PlanOptions o = WithPatience(60);
    o.lines = 45;
    double hours = 0, redials = -1;
    for (const double share : {0.0, 40.0, 80.0}) {
        SCOPED_TRACE(share);
        o.redialPercent = share;
        const plan::Plan p = plan::PlanForecast(day, o);
        EXPECT_GE(static_cast<double>(p.totals.agentHoursRequired), hours);
        EXPECT_GT(static_cast<double>(p.totals.redials), redials);
        hours = static_cast<double>(p.totals.agentHoursRequired);
        redials = static_cast<double>(p.totals.redials);
    }
    EXPECT_GT(redials, 0);
    o.redialBlocked = true;
    const plan::Plan blocked = plan::PlanForecast(day, o);
    EXPECT_GT(static_cast<double>(blocked.totals.redials), redials);
    EXPECT_GT(static_cast<double>(blocked.totals.callsBlocked), 0);
    const std::string totals = plan::PlanTotalsText(blocked);
    for (const char *line : {"Calls blocked", "Redials", "Calls abandoned"})
        EXPECT_NE(totals.find(line), std::string::npos) << line;
}

class LinesRun : public ::testing::Test, public FolderFiles {
protected:
    void SetUp() override { MakeFolder("korvan-plan-lines"); }
    void TearDown() override { RemoveFolder(); }
};

// Blocking that staff alone cannot bring under the cap is planned and said on standard error,
// naming the row; the others are not named.
TEST_F(LinesRun, BlockingAboveTheCapIsReportedPerInterval) {
    Write("day.csv", "interval,calls,aht_seconds,lines\n08:00,100,180,12\n08:15,10,180,\n");
    std::istringstream in;
    std::ostringstream out, err;
    const int status = plan::RunPlanner(
        {"--patience", "60", "--max-blocked", "2", "-o", Path("plan.csv"), Path("day.csv")}, in,
        out, err);
    EXPECT_EQ(status, plan::kExitOk) << err.str();
    EXPECT_NE(err.str().find("warning: " + Path("day.csv") + ", line 2: 08:00: "),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("with 12 lines, above --max-blocked 2%"), std::string::npos);
    EXPECT_EQ(err.str().find("line 3"), std::string::npos) << err.str();
    EXPECT_NE(Read("plan.csv").find("\n08:00,100,180,20,11,"), std::string::npos)
        << Read("plan.csv");
}

// Every refusal of lines and redials: status 2, the option or cell named, nothing written.
struct BadCase {
    const char *name;
    std::vector<std::string> args;
    const char *forecast;
    const char *says;
};

void PrintTo(const BadCase &c, std::ostream *out) {
    *out << c.name;
}

class BadLines : public LinesRun, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadLines, AreRefusedAndNothingIsWritten) {
    const BadCase &c = GetParam();
    Write("day.csv", c.forecast);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", Path("plan.csv"), Path("day.csv")});
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(plan::RunPlanner(args, in, out, err), plan::kExitBadInput);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "plan.csv"));
}

constexpr const char *kDay = "interval,calls,aht_seconds\n08:00,100,180\n08:15,95,180\n";
constexpr const char *kLinesText = "expected a whole number of lines from 1 to 1000000000";
constexpr const char *kCellText = "expected the lines as a whole number from 1 to 1000000000";

INSTANTIATE_TEST_SUITE_P(
    Refused, BadLines,
    ::testing::Values(
        BadCase{"LinesZero", {"--lines", "0"}, kDay, kLinesText},
        BadCase{"FewerLinesThanOneAgent", {"--lines", "0.5"}, kDay, kLinesText},
        BadCase{"LinesNotWhole", {"--lines", "40.5"}, kDay, kLinesText},
        BadCase{"LinesBeyondTheSearch", {"--lines", "2000000000"}, kDay, kLinesText},
        BadCase{"LinesWord", {"--lines", "many"}, kDay, kLinesText},
        BadCase{"LinesCellZero",
                {},
                "interval,calls,aht_seconds,lines\n08:00,100,180,0\n",
                "line 2, column 15: expected the lines"},
        BadCase{"LinesCellFewerThanOneAgent",
                {},
                "interval,calls,aht_seconds,lines\n08:00,100,180,0.5\n",
                kCellText},
        BadCase{"LinesCellWord",
                {},
                "interval,calls,aht_seconds,lines\n08:00,100,180,ten\n",
                kCellText},
        BadCase{"TwoLinesColumns",
                {},
                "interval,calls,aht_seconds,lines,Lines\n08:00,100,180,1,1\n",
                "line 1, column 34: a second column named lines"},
        BadCase{"RedialHundred",
                {"--patience", "60", "--redial", "100"},
                kDay,
                "--redial: expected a number from 0 up to but not including 100"},
        BadCase{"RedialNegative", {"--patience", "60", "--redial=-5"}, kDay, "--redial: expected"},
        BadCase{"RedialWithNobodyLost",
                {"--redial", "50"},
                kDay,
                "--redial: without --patience or a patience_seconds column"},
        BadCase{"RedialBlockedWithoutRedial",
                {"--patience", "60", "--lines", "30", "--redial-blocked"},
                kDay,
                "--redial-blocked: give --redial P"},
        BadCase{"RedialBlockedWithoutLines",
                {"--patience", "60", "--redial", "50", "--redial-blocked"},
                kDay,
                "--redial-blocked: without --lines"},
        BadCase{"MaxBlockedWithoutPatience",
                {"--max-blocked", "1"},
                kDay,
                "--max-blocked: without --patience or a patience_seconds column"},
        BadCase{"MaxBlockedZero",
                {"--patience", "60", "--max-blocked", "0"},
                kDay,
                "--max-blocked: expected a number above 0 and below 100"},
        BadCase{"MaxBlockedHundred",
                {"--patience", "60", "--max-blocked", "100"},
                kDay,
                "--max-blocked: expected a number above 0 and below 100"},
        BadCase{"UnknownDefinition",
                {"--sl-of", "abandoned"},
                kDay,
                "--sl-of: expected offered, answered or virtual, found \"abandoned\""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
