// SPDX-License-Identifier: MIT
// Staffing intervals: the known answers of the reference load (100 calls in 30 minutes at
// 180 seconds: 200 calls per hour, 10 Erlangs), the occupancy cap (judged as shown), shrinkage
// rounding and the totals.
#include "pagecalc/fieldtext.h"
#include "plan/inputerror.h"
#include "plan/staffing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>

namespace {

struct StaffCase {
    const char *name;
    float calls;
    std::int32_t minutes;
    plan::PlanOptions options;
    std::int64_t agents;
    double serviceLevel; // percent; negative: not checked
    double asa;          // seconds; negative: not checked
    double occupancy;    // percent
};

plan::PlanOptions Sl(double percent, double seconds) {
    plan::PlanOptions o;
    o.serviceLevelPercent = percent;
    o.answerSeconds = seconds;
    return o;
}

plan::PlanOptions Asa(double seconds) {
    plan::PlanOptions o;
    o.goal = plan::Goal::Asa;
    o.asaSeconds = seconds;
    return o;
}

plan::PlanOptions Capped(plan::PlanOptions o, double cap) {
    o.maxOccupancyPercent = cap;
    return o;
}

// Rows print as their names, in test listings and failures.
void PrintTo(const StaffCase &row, std::ostream *out) {
    *out << row.name;
}

class PlanIntervalTest : public ::testing::TestWithParam<StaffCase> {};

TEST_P(PlanIntervalTest, StaffAndMeasures) {
    const StaffCase &c = GetParam();
    const plan::IntervalResult p =
        plan::PlanInterval({.calls = c.calls, .ahtSeconds = 180, .minutes = c.minutes}, c.options)
            .result;
    EXPECT_EQ(p.agentsRequired, c.agents);
    // Reference values carry six significant digits.
    if (c.serviceLevel >= 0) {
        EXPECT_NEAR(p.serviceLevelPercent, c.serviceLevel, c.serviceLevel * 6e-6);
    }
    if (c.asa >= 0) {
        EXPECT_NEAR(p.asaSeconds, c.asa, c.asa * 6e-6);
    }
    EXPECT_NEAR(p.occupancyPercent, c.occupancy, 0.00006);
    EXPECT_LE(p.occupancyPercent,
              c.options.maxOccupancyPercent > 0 ? c.options.maxOccupancyPercent : 100.0);
}

INSTANTIATE_TEST_SUITE_P(
    KnownAnswers, PlanIntervalTest,
    ::testing::Values(
        StaffCase{"ServiceLevel80In20", 100, 30, Sl(80, 20), 14, 88.8350, -1, 71.4286},
        StaffCase{"ServiceLevel90In20", 100, 30, Sl(90, 20), 15, -1, -1, 66.6667},
        StaffCase{"NinetyFiveCallsRoundHalfUp", 95, 30, Sl(80, 20), 13, -1, -1, 73.0769},
        StaffCase{"FiveCalls", 5, 30, Sl(80, 20), 2, -1, -1, 25},
        StaffCase{"NoCallsNoAgent", 0, 30, Sl(80, 20), 0, 100, 0, 0},
        StaffCase{"Asa20", 100, 30, Asa(20), 13, 79.5595, 17.1162, 76.9231},
        StaffCase{"Asa1000StartsAtRoundedTraffic", 100, 30, Asa(1000), 11, -1, 122.781, 90.9091},
        // The cap adds staff only while the occupancy is above it; at the cap it stops.
        StaffCase{"CapAboveOccupancyAddsNone", 100, 30, Capped(Sl(80, 20), 85), 14, 88.8350, -1,
                  71.4286},
        StaffCase{"CapBelowOccupancyAddsStaff", 100, 30, Capped(Sl(80, 20), 70), 15, -1, -1,
                  66.6667},
        StaffCase{"CapReachedExactly", 100, 30, Capped(Sl(80, 20), 50), 20, -1, -1, 50},
        StaffCase{"CapOnAsaGoal", 100, 30, Capped(Asa(20), 75), 14, -1, -1, 71.4286}),
    [](const auto &info) { return std::string(info.param.name); });

// The cap is judged on the occupancy as the report shows it, with three decimals. The solver's
// target of 0 keeps its answer at the starting staff, so the cap alone sets the staff.
struct ShownCapCase {
    const char *name;
    float calls; // in 30 minutes at 180 s
    double cap;
    std::int64_t agents;
    const char *shownOccupancy;
};

// Rows print as their names, in test listings and failures.
void PrintTo(const ShownCapCase &row, std::ostream *out) {
    *out << row.name;
}

class ShownOccupancyCapTest : public ::testing::TestWithParam<ShownCapCase> {};

TEST_P(ShownOccupancyCapTest, StaffWhoseOccupancyShowsAtOrBelowTheCapMeetsIt) {
    const ShownCapCase &c = GetParam();
    const plan::IntervalResult p =
        plan::PlanInterval({.calls = c.calls, .ahtSeconds = 180, .minutes = 30},
                           Capped(Sl(0, 20), c.cap))
            .result;
    EXPECT_EQ(p.agentsRequired, c.agents);
    EXPECT_EQ(pagecalc::FieldText(p.occupancyPercent, plan::kOccupancyDecimals, "."),
              c.shownOccupancy);
    // The whole forecast judges the cap the same way.
    plan::Forecast f;
    f.intervalMinutes = 30;
    f.rows = {{"08:00", 480, c.calls, 180, 2}};
    EXPECT_EQ(plan::PlanForecast(f, Capped(Sl(0, 20), c.cap)).intervals.at(0).result.agentsRequired,
              c.agents);
}

INSTANTIATE_TEST_SUITE_P(
    Cap, ShownOccupancyCapTest,
    ::testing::Values(
        // 17 Erlangs on 20 agents: the single nearest 0.85 is 85.0000024 %, shown as 85.000.
        ShownCapCase{"SingleJustAboveShowsAtTheCap", 170, 85, 20, "85"},
        // 10 Erlangs on 12 agents: 83.3333 % shows as 83.333.
        ShownCapCase{"RoundedDownToTheCap", 100, 83.333, 12, "83.333"},
        ShownCapCase{"CapBetweenShownSteps", 100, 83.3334, 12, "83.333"},
        ShownCapCase{"ShownAboveTheCap", 100, 83.3329, 13, "76.923"},
        ShownCapCase{"NoCapStaysAtTheSolver", 100, 0, 11, "90.909"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ScheduleCase {
    const char *name;
    std::int64_t required;
    double shrinkage;
    std::int64_t scheduled;
};

// Rows print as their names, in test listings and failures.
void PrintTo(const ScheduleCase &row, std::ostream *out) {
    *out << row.name;
}

class ScheduledAgentsTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduledAgentsTest, RoundsUpOnlyWhatIsNotWhole) {
    const ScheduleCase &c = GetParam();
    EXPECT_EQ(plan::ScheduledAgents(c.required, c.shrinkage), c.scheduled);
}

INSTANTIATE_TEST_SUITE_P(
    Shrinkage, ScheduledAgentsTest,
    ::testing::Values(ScheduleCase{"None", 14, 0, 14}, ScheduleCase{"StartUpTotal", 14, 22.5, 19},
                      ScheduleCase{"WholeQuotientOfBinaryFraction", 16, 20, 20},
                      ScheduleCase{"WholeQuotientOfOddPercent", 899, 10.1, 1000},
                      ScheduleCase{"JustAboveWhole", 901, 10, 1002}, ScheduleCase{"Half", 3, 50, 6},
                      ScheduleCase{"NoStaff", 0, 30, 0},
                      ScheduleCase{"LargestExactCount", std::int64_t{1} << 52, 50,
                                   std::int64_t{1} << 53}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ScheduledAgents, BeyondAnExactCountIsNoCount) {
    EXPECT_EQ(plan::ScheduledAgents((std::int64_t{1} << 52) + 1, 50), std::nullopt);
    EXPECT_EQ(plan::ScheduledAgents(5598, 99.99999999999999), std::nullopt);
}

TEST(PlanForecast, TotalsAreCallsAndAgentHours) {
    plan::Forecast f;
    f.intervalMinutes = 30;
    f.rows = {{"08:00", 480, 100, 180, 2}, {"08:30", 510, 95, 180, 3}};
    plan::PlanOptions o = Sl(80, 20);
    o.shrinkagePercent = 22.5;
    const plan::Plan p = plan::PlanForecast(f, o);
    ASSERT_EQ(p.intervals.size(), 2u);
    EXPECT_EQ(p.intervals[0].result.agentsScheduled, 19); // 14 / 0.775 = 18.06
    EXPECT_EQ(p.intervals[1].result.agentsScheduled, 17); // 13 / 0.775 = 16.77
    EXPECT_EQ(p.totals.calls, 195);
    EXPECT_EQ(p.totals.agentHoursRequired, 13.5L);
    EXPECT_EQ(p.totals.agentHoursScheduled, 18);
}

TEST(CheckWorkloads, RejectsLoadsBeyondTheStaffingModel) {
    plan::Forecast f;
    f.source = "big.csv";
    f.intervalMinutes = 1;
    f.rows = {{"08:00", 480, 1000, 180, 2}, {"08:01", 481, 99999999.0f, 99999, 3}};
    try {
        plan::CheckWorkloads(f);
        FAIL() << "accepted";
    } catch (const plan::InputError &e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.file(), "big.csv");
    }
    f.rows.pop_back();
    EXPECT_NO_THROW(plan::CheckWorkloads(f));
}

// Which model plans an interval: Erlang A wherever callers have patience, else Erlang C through
// the queueing library for fractional staff and through trf1 for whole agents.
struct MethodCase {
    const char *name;
    std::optional<double> patience;
    bool fractional;
    plan::Model model;
    plan::StaffStep step;
};

void PrintTo(const MethodCase &row, std::ostream *out) {
    *out << row.name;
}

class ChooseMethodTest : public ::testing::TestWithParam<MethodCase> {};

TEST_P(ChooseMethodTest, PicksTheModelAndStep) {
    const MethodCase &c = GetParam();
    plan::PlanOptions options;
    options.fractional = c.fractional;
    const plan::IntervalMethod method = plan::ChooseMethod(c.patience, options);
    EXPECT_EQ(method.model, c.model);
    EXPECT_EQ(method.step, c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Models, ChooseMethodTest,
    ::testing::Values(MethodCase{"WholeAgentsAsTheAgentsPage", std::nullopt, false,
                                 plan::Model::ErlangCAgentsPage, plan::StaffStep::Whole},
                      MethodCase{"RealStaffWithoutPatience", std::nullopt, true,
                                 plan::Model::ErlangCRealStaff, plan::StaffStep::Hundredth},
                      MethodCase{"PatienceInWholeAgents", 120.0, false, plan::Model::ErlangA,
                                 plan::StaffStep::Whole},
                      MethodCase{"PatienceInRealStaff", 0.5, true, plan::Model::ErlangA,
                                 plan::StaffStep::Hundredth}),
    [](const auto &info) { return std::string(info.param.name); });

// Each interval's plan records what it was planned from and how: the row's start as written
// and its minute, calls, AHT, length, line, and its own patience or else the option's.
TEST(PlanForecast, RecordsEachIntervalsInputsAndModel) {
    std::istringstream in("start,calls,aht,patience_seconds\n"
                          "2026-03-02T08:30:00+01:00,100,180,45\n"
                          "2026-03-02T09:00:00+01:00,95.5,200,\n"
                          "2026-03-02T09:30:00+01:00,0,0,300\n");
    const plan::Forecast forecast = plan::ReadForecast(in, "day.csv", 0);
    for (const std::optional<double> option : {std::optional<double>(), std::optional(90.0)}) {
        SCOPED_TRACE(option.value_or(0));
        plan::PlanOptions options;
        options.patienceSeconds = option;
        const plan::Plan p = plan::PlanForecast(forecast, options);
        EXPECT_EQ(p.source, "day.csv");
        EXPECT_EQ(p.intervalMinutes, 30);
        EXPECT_FALSE(p.clockTimes);
        EXPECT_EQ(p.options, options);
        ASSERT_EQ(p.intervals.size(), forecast.rows.size());
        for (std::size_t i = 0; i < p.intervals.size(); ++i) {
            const plan::ForecastRow &row = forecast.rows[i];
            const plan::IntervalInputs &inputs = p.intervals[i].inputs;
            SCOPED_TRACE(row.line);
            EXPECT_EQ(inputs.start, row.start); // the longest start the reader takes, whole
            EXPECT_EQ(inputs.startMinute, row.startMinute);
            EXPECT_EQ(inputs.calls, row.calls);
            EXPECT_EQ(inputs.ahtSeconds, row.ahtSeconds);
            EXPECT_EQ(inputs.minutes, 30);
            EXPECT_EQ(inputs.line, row.line);
            const std::optional<double> patience =
                row.patienceSeconds ? row.patienceSeconds : option;
            EXPECT_EQ(inputs.patienceSeconds, patience);
            EXPECT_EQ(p.intervals[i].method.model,
                      patience ? plan::Model::ErlangA : plan::Model::ErlangCAgentsPage);
        }
    }
}

} // namespace
