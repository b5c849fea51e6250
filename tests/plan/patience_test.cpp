// SPDX-License-Identifier: MIT
// Callers who hang up and fractional staff in the planner: the options and their bad values,
// the patience_seconds column, Erlang A against Erlang C on the sample day, fractional staff
// against whole staff, the chart of real staff, and the plan without patience unchanged.
#include "commandrun.h"
#include "handplan.h"
#include "plan/chart.h"
#include "plan/cli.h"
#include "plan/forecast.h"
#include "plan/inputerror.h"
#include "plan/report.h"
#include "plan/staffing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

plan::Forecast ReadText(const std::string &text) {
    std::istringstream in(text);
    return plan::ReadForecast(in, "day.csv", 0);
}

std::vector<std::vector<std::string>> CsvRows(const std::string &csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, ',');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

plan::PlanOptions Options(std::optional<double> patience, double maxAbandon = 0,
                          bool fractional = false) {
    plan::PlanOptions o; // --sl 80/20
    o.patienceSeconds = patience;
    o.maxAbandonPercent = maxAbandon;
    o.fractional = fractional;
    return o;
}

// The CSV of the sample day as the planner wrote it before callers could hang up: without
// patience every column but the new last one is unchanged, and that one is 0.
TEST(WithoutPatience, ThePlanIsUnchangedButForTheAbandonedColumn) {
    const RunResult run = RunCommand({"--sl", "80/20"}, SampleDay());
    ASSERT_EQ(run.status, plan::kExitOk) << run.err;
    const auto rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 57u);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "interval,calls,aht_seconds,workload_erlangs,agents_required,service_level_percent,"
              "asa_seconds,delayed_percent,occupancy_percent,agents_scheduled,abandoned_percent");
    for (const char *before : {"07:00,22,204,4.987,8,87.697,11.192,16.532,62.333,8",
                               "07:30,25,206,5.722,9,88.579,9.867,15.7,63.58,9",
                               "11:30,150,221,36.833,42,80.516,13.302,31.099,87.698,42",
                               "20:45,20,210,4.667,8,91.057,7.739,12.284,58.333,8"})
        EXPECT_NE(run.out.find(std::string("\n") + before + ",0\n"), std::string::npos) << before;
    for (const auto &row : rows)
        ASSERT_EQ(row.size(), 11u);
}

// On the sample day callers who hang up after two minutes need at most the Erlang C staff, and
// the plan still meets the service level, now counted over every call offered.
TEST(SampleDay, ErlangANeedsNoMoreStaffThanErlangC) {
    const plan::Forecast day = ReadText(SampleDay());
    const plan::Plan c = plan::PlanForecast(day, Options({}));
    const plan::Plan a = plan::PlanForecast(day, Options(120));
    ASSERT_EQ(a.intervals.size(), c.intervals.size());
    int fewer = 0;
    for (std::size_t i = 0; i < day.rows.size(); ++i) {
        const auto &ia = a.intervals[i].result;
        const auto &ic = c.intervals[i].result;
        SCOPED_TRACE(day.rows[i].start);
        EXPECT_LE(ia.agentsRequired, ic.agentsRequired);
        EXPECT_GE(ia.agentsRequired, 1);
        EXPECT_EQ(ia.agentsRequired, std::floor(ia.agentsRequired));
        EXPECT_GE(ia.serviceLevelPercent, 80);
        EXPECT_GT(ia.abandonedPercent, 0);
        EXPECT_LT(ia.abandonedPercent, 100);
        EXPECT_TRUE(std::isfinite(ia.asaSeconds));
        EXPECT_EQ(ic.abandonedPercent, 0);
        fewer += ia.agentsRequired < ic.agentsRequired;
    }
    EXPECT_GT(fewer, 0);
    EXPECT_LT(a.totals.agentHoursRequired, c.totals.agentHoursRequired);
    EXPECT_GT(a.totals.callsAbandoned, 0);
    EXPECT_EQ(c.totals.callsAbandoned, 0);
}

// Each goal only ever asks for more staff, so the least staff meeting all of them is the
// largest of the staffs each one asks for alone.
TEST(SampleDay, EveryGoalIsMetByTheLeastStaffThatMeetsThemAll) {
    const plan::Forecast day = ReadText(SampleDay());
    plan::PlanOptions all = Options(90, 2);
    all.maxOccupancyPercent = 80;
    plan::PlanOptions serviceLevel = Options(90);
    plan::PlanOptions abandon = Options(90, 2);
    abandon.serviceLevelPercent = 0;
    plan::PlanOptions occupancy = Options(90);
    occupancy.serviceLevelPercent = 0;
    occupancy.maxOccupancyPercent = 80;
    const plan::Plan p = plan::PlanForecast(day, all);
    const plan::Plan s = plan::PlanForecast(day, serviceLevel);
    const plan::Plan ab = plan::PlanForecast(day, abandon);
    const plan::Plan oc = plan::PlanForecast(day, occupancy);
    int abandonDecides = 0;
    for (std::size_t i = 0; i < day.rows.size(); ++i) {
        SCOPED_TRACE(day.rows[i].start);
        const auto &ip = p.intervals[i].result;
        EXPECT_EQ(ip.agentsRequired, std::max({s.intervals[i].result.agentsRequired,
                                               ab.intervals[i].result.agentsRequired,
                                               oc.intervals[i].result.agentsRequired}));
        EXPECT_GE(ip.serviceLevelPercent, 80);
        EXPECT_LE(ip.abandonedPercent, 2);
        EXPECT_LE(ip.occupancyPercent, 80);
        abandonDecides +=
            ab.intervals[i].result.agentsRequired > s.intervals[i].result.agentsRequired;
    }
    EXPECT_GT(abandonDecides, 0); // the cap on abandonment is a goal of its own here
}

// Fractional staff is the least multiple of 0.01 agent meeting the goals, so the whole staff is
// the next whole number up, with and without patience.
TEST(SampleDay, FractionalStaffLiesBetweenItsWholeNeighbours) {
    const plan::Forecast day = ReadText(SampleDay());
    for (const std::optional<double> patience : {std::optional<double>(), std::optional(120.0)}) {
        SCOPED_TRACE(patience.value_or(0));
        const plan::Plan whole = plan::PlanForecast(day, Options(patience));
        const plan::Plan real = plan::PlanForecast(day, Options(patience, 0, true));
        long double hours = 0;
        int between = 0;
        for (std::size_t i = 0; i < day.rows.size(); ++i) {
            SCOPED_TRACE(day.rows[i].start);
            const plan::IntervalResult &ir = real.intervals[i].result;
            const plan::IntervalResult &iw = whole.intervals[i].result;
            const double r = ir.agentsRequired;
            const double w = iw.agentsRequired;
            EXPECT_EQ(std::round(r * 100) / 100, r); // to 0.01 agent
            EXPECT_GT(r, w - 1);
            EXPECT_LE(r, w);
            EXPECT_EQ(std::ceil(r), w);
            EXPECT_GE(ir.serviceLevelPercent, 80);
            EXPECT_LE(ir.serviceLevelPercent, iw.serviceLevelPercent);
            between += r < w;
            hours += static_cast<long double>(r) * 0.25L;
        }
        EXPECT_GT(between, 40); // most intervals need part of an agent less
        // The totals add the real figures.
        EXPECT_NEAR(static_cast<double>(real.totals.agentHoursRequired), static_cast<double>(hours),
                    1e-9);
        EXPECT_LT(real.totals.agentHoursRequired, whole.totals.agentHoursRequired);
    }
}

struct HundredthsCase {
    const char *name;
    double required;
    double shrinkage;
    double scheduled;
};

void PrintTo(const HundredthsCase &row, std::ostream *out) {
    *out << row.name;
}

class ScheduledHundredthsTest : public ::testing::TestWithParam<HundredthsCase> {};

TEST_P(ScheduledHundredthsTest, RoundsUpToTheNextHundredth) {
    const HundredthsCase &c = GetParam();
    EXPECT_EQ(plan::ScheduledHundredths(c.required, c.shrinkage), c.scheduled);
}

INSTANTIATE_TEST_SUITE_P(
    Shrinkage, ScheduledHundredthsTest,
    ::testing::Values(HundredthsCase{"None", 14.3, 0, 14.3},
                      HundredthsCase{"StartUpTotal", 12.34, 22.5, 15.93}, // 15.9226
                      HundredthsCase{"ExactQuotientOfBinaryFraction", 16.4, 20, 20.5},
                      HundredthsCase{"SmallestStaff", 0.01, 50, 0.02},
                      HundredthsCase{"NoStaff", 0, 30, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// The patience_seconds column gives each interval its own patience; a blank cell keeps
// --patience. Each row is planned as that interval alone with its patience.
TEST(PatienceColumn, OverridesTheOptionPerInterval) {
    const std::string forecast = "interval,calls,aht_seconds,note,Patience_Seconds\n"
                                 "08:00,100,180,quiet,30\n"
                                 "08:30,100,180,,\n"
                                 "09:00,100,180,busy,600.5\n";
    const RunResult run = RunCommand({"--patience", "120", "--fractional"}, forecast);
    ASSERT_EQ(run.status, plan::kExitOk) << run.err;
    const auto rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 4u);
    const plan::Forecast f = ReadText(forecast);
    EXPECT_EQ(f.patienceColumn, 5);
    const double patience[] = {30, 120, 600.5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.rows[i].patienceSeconds,
                  i == 1 ? std::nullopt : std::optional<double>(patience[i]));
        plan::Plan one;
        one.intervals = {plan::PlanInterval({.start = f.rows[i].start,
                                             .calls = 100,
                                             .ahtSeconds = 180,
                                             .minutes = 30,
                                             .patienceSeconds = patience[i]},
                                            Options(120, 0, true))};
        const auto expected = CsvRows(plan::PlanCsv(one));
        EXPECT_EQ(rows[i + 1], expected.at(1)) << "row " << i;
    }
    // Shorter patience: more callers hang up, and fewer agents are needed for the same goal.
    EXPECT_GT(std::stod(rows[1][10]), std::stod(rows[2][10]));
    EXPECT_GT(std::stod(rows[2][10]), std::stod(rows[3][10]));
    EXPECT_LE(std::stod(rows[1][4]), std::stod(rows[2][4]));
    EXPECT_LE(std::stod(rows[2][4]), std::stod(rows[3][4]));

    // The column alone is patience enough for --max-abandon, and names its range.
    const RunResult capped = RunCommand({"--max-abandon", "4", "--format", "table"},
                                        "interval,calls,aht_seconds,patience_seconds\n"
                                        "08:00,100,180,60\n08:30,100,180,180\n");
    ASSERT_EQ(capped.status, plan::kExitOk) << capped.err;
    EXPECT_EQ(capped.out.rfind("Model: Erlang A: mean patience 60 to 180 s by interval; whole "
                               "agents\nGoal: 80% of calls answered within 20 s; abandoned at "
                               "most 4%;",
                               0),
              0u)
        << capped.out;
}

struct BadCellCase {
    const char *name;
    std::string text;
    int line;
    int column;
    const char *message;
};

void PrintTo(const BadCellCase &row, std::ostream *out) {
    *out << row.name;
}

class BadPatienceCell : public ::testing::TestWithParam<BadCellCase> {};

TEST_P(BadPatienceCell, IsReportedAtItsCell) {
    const BadCellCase &c = GetParam();
    try {
        ReadText(c.text);
        FAIL() << "accepted";
    } catch (const plan::InputError &e) {
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.column(), c.column);
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

constexpr const char *kPatienceCell = "expected the mean patience in seconds, above 0 and at most";

INSTANTIATE_TEST_SUITE_P(
    Cells, BadPatienceCell,
    ::testing::Values(
        BadCellCase{"Zero", "s,c,a,patience_seconds\n08:00,1,180,0\n", 2, 13, kPatienceCell},
        BadCellCase{"Negative", "s,c,a,patience_seconds\n08:00,1,180,-60\n", 2, 13, kPatienceCell},
        BadCellCase{"Word", "s,c,a,patience_seconds\n08:00,1,180,long\n", 2, 13, kPatienceCell},
        BadCellCase{"TooLong", "s,c,a,patience_seconds\n08:00,1,180,100000\n", 2, 13,
                    kPatienceCell},
        BadCellCase{"DecimalCommaInACommaFile", "s,c,a,patience_seconds\n08:00,1,180,\"1,5\"\n", 2,
                    13, "decimal"},
        BadCellCase{"TwoColumns", "s,c,a,patience_seconds,PATIENCE_SECONDS\n08:00,1,180,1,2\n", 1,
                    24, "a second column named patience_seconds"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PatienceColumn, SemicolonFilesTakeADecimalComma) {
    const plan::Forecast f = ReadText("s;c;a;patience_seconds\n08:00;1;180;90,5\n08:15;1;180;\n");
    ASSERT_EQ(f.rows.size(), 2u);
    EXPECT_EQ(f.rows[0].patienceSeconds, 90.5);
    EXPECT_EQ(f.rows[1].patienceSeconds, std::nullopt);
}

// Beyond the load trf1 can staff, Erlang C is refused as before; callers who hang up give the
// same interval a finite plan.
TEST(Overload, PatienceStaffsWhatErlangCCannot) {
    const std::string huge = "s,c,a\n08:00,99999999,999\n08:15,100,180\n"; // 1.1e8 Erlangs
    const RunResult c = RunCommand({}, huge);
    EXPECT_EQ(c.status, plan::kExitBadInput);
    EXPECT_NE(c.err.find("line 2"), std::string::npos) << c.err;
    const RunResult a = RunCommand({"--patience", "60"}, huge);
    ASSERT_EQ(a.status, plan::kExitOk) << a.err;
    const auto rows = CsvRows(a.out);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t k = 3; k < rows[1].size(); ++k)
        EXPECT_TRUE(std::isfinite(std::stod(rows[1][k]))) << rows[1][k];
    EXPECT_LT(std::stod(rows[1][4]), std::stod(rows[1][3])); // fewer agents than Erlangs
}

// Fractional staff is drawn at its real height: 10.25 agents on the line of 10.25 Erlangs,
// 10.5 above it, and the description gives the real peak.
TEST(FractionalChart, DrawsRealStaffAtItsHeight) {
    plan::Forecast f;
    f.source = "day.csv";
    f.intervalMinutes = 30;
    f.clockTimes = true;
    f.rows = {{"08:00", 480, 100, 369, 2}, {"08:30", 510, 100, 369, 3}};
    const plan::ChartDrawing d = plan::DrawPlanChart(HandPlan(
        f, {{10.25, 10.25, 0, 0, 0, 0, 10.25}, {10.25, 10.5, 0, 0, 0, 0, 10.5}},
        Options({}, 0, true), {plan::Model::ErlangCRealStaff, plan::StaffStep::Hundredth}));
    std::vector<plan::ChartPoint> workload, required, calls;
    for (const auto &s : d.shapes) {
        if (s.group == plan::kWorkloadSeries) workload = s.points;
        if (s.group == plan::kRequiredSeries) required = s.points;
        if (s.group == plan::kCallsSeries) calls = s.points;
    }
    ASSERT_EQ(required.size(), 4u);
    ASSERT_EQ(workload.size(), 4u);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(required[0].y, workload[0].y);
    // The quarter agent between 10.25 and 10.5 is a quarter of what one agent is high.
    const double bottom = calls.front().y; // the calls area starts on the axis
    const double perAgent = (bottom - workload[2].y) / 10.25;
    EXPECT_NEAR(workload[2].y - required[2].y, 0.25 * perAgent, 1e-9);
    EXPECT_NE(d.description.find("10.5 agents required"), std::string::npos) << d.description;
    EXPECT_NE(d.description.find("staff to 0.01 agent"), std::string::npos) << d.description;
}

// The whole command with --fractional and a chart: real staff in the CSV, the chart written.
TEST(FractionalChart, TheCommandWritesBoth) {
    const auto svg = std::filesystem::temp_directory_path() /
                     ("korvan-fractional-" +
                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".svg");
    const RunResult run = RunCommand(
        {"--fractional", "--patience", "120", "--shrinkage", "22.5", "--chart", svg.string()},
        SampleDay());
    ASSERT_EQ(run.status, plan::kExitOk) << run.err;
    std::ifstream in(svg, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::filesystem::remove(svg);
    EXPECT_NE(text.str().find("Erlang A: mean patience 120 s \u00b7 staff to 0.01 agent"),
              std::string::npos);
    EXPECT_NE(text.str().find("id=\"agents-scheduled\""), std::string::npos);
    int decimals = 0;
    for (const auto &row : CsvRows(run.out))
        decimals += row.at(4).find('.') != std::string::npos;
    EXPECT_GT(decimals, 40);
}

} // namespace
