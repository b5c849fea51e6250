// SPDX-License-Identifier: MIT
// What-if rows and planning with progress: the what-if row at the required staff is the plan's
// own measures for every model, and a plan made with a progress hook is the plan made without.
#include "plan/planprogress.h"
#include "plan/staffing.h"
#include "plan/whatif.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace plan {
namespace {

// The rows take different branches in one plan: 08:00 and 08:30 leave the patience empty and fall
// back on the option's, 08:15 brings its own 90 seconds, and 08:45 has no calls and so needs no
// agent.
Forecast Day() {
    std::istringstream in("start,calls,aht,patience_seconds\n"
                          "08:00,12.5,180,\n08:15,40,200,90\n08:30,75,210,\n08:45,0,0,\n");
    return ReadForecast(in, "day.csv", 0);
}

// Filled by position, so a new field belongs at the end, with a default that leaves its feature
// off. The Erlang C and Erlang A cases give only the first four fields.
struct Case {
    const char *name;
    std::optional<double> patience;
    bool fractional;
    double shrinkage;
    // Erlang X: lines given, a blocking cap that sizes them, redials, the service level counted.
    std::optional<double> lines = {};
    double maxBlocked = 0;
    double redial = 0;
    bool redialBlocked = false;
    ServiceLevelOf slOf = ServiceLevelOf::Offered;
};

class WhatIfTest : public ::testing::TestWithParam<Case> {};

TEST_P(WhatIfTest, RequiredRowIsThePlansMeasures) {
    PlanOptions options;
    options.patienceSeconds = GetParam().patience;
    options.fractional = GetParam().fractional;
    options.shrinkagePercent = GetParam().shrinkage;
    options.lines = GetParam().lines;
    options.maxBlockedPercent = GetParam().maxBlocked;
    options.redialPercent = GetParam().redial;
    options.redialBlocked = GetParam().redialBlocked;
    options.serviceLevelOf = GetParam().slOf;
    // Any one of these four options is expected to move the whole plan to Erlang X, the row
    // without calls included. redialBlocked is not among them; the cases that set it also set
    // redial.
    const bool erlangX = GetParam().lines || GetParam().maxBlocked > 0 || GetParam().redial > 0 ||
                         GetParam().slOf != ServiceLevelOf::Offered;
    const Plan plan = PlanForecast(Day(), options);
    for (const IntervalPlan &interval : plan.intervals) {
        // Every interval of these plans is planned with Erlang X, or none is.
        EXPECT_EQ(interval.method.model == Model::ErlangX, erlangX) << interval.inputs.start.str();
        const std::vector<WhatIfRow> rows = WhatIf(interval, options, 3, 4);
        // The smallest staff a row may show is one step: a hundredth of an agent in fractional
        // plans, else one agent.
        const double least = options.fractional ? 0.01 : 1;
        ASSERT_FALSE(rows.empty());
        EXPECT_GE(rows.front().agents, least);
        // Strictly rising staff rules out duplicate rows and gives the comparison of neighbours at
        // the end its meaning.
        for (std::size_t k = 1; k < rows.size(); ++k)
            EXPECT_GT(rows[k].agents, rows[k - 1].agents);
        const auto required = std::find_if(rows.begin(), rows.end(),
                                           [](const WhatIfRow &row) { return row.required; });
        // An interval that needs nobody, such as 08:45, has no row to flag, so the comparisons
        // through the iterator are skipped.
        if (interval.result.agentsRequired == 0) {
            EXPECT_EQ(required, rows.end());
            continue;
        }
        ASSERT_NE(required, rows.end());
        EXPECT_EQ(required->agents, interval.result.agentsRequired);
        // Compared without a tolerance: a what-if that reached the same staff by a slightly
        // different calculation or rounding would fail here.
        EXPECT_EQ(required->serviceLevelPercent, interval.result.serviceLevelPercent);
        EXPECT_EQ(required->asaSeconds, interval.result.asaSeconds);
        EXPECT_EQ(required->delayedPercent, interval.result.delayedPercent);
        EXPECT_EQ(required->occupancyPercent, interval.result.occupancyPercent);
        EXPECT_EQ(required->abandonedPercent, interval.result.abandonedPercent);
        EXPECT_EQ(required->blockedPercent, interval.result.blockedPercent);
        // More staff never serves worse.
        for (std::size_t k = 1; k < rows.size(); ++k)
            EXPECT_GE(rows[k].serviceLevelPercent, rows[k - 1].serviceLevelPercent);
    }
}

// ErlangXSizedLinesRedials gives no lines but a blocking cap of 1 percent, so the cap has to size
// them, with 40 percent redialling.
INSTANTIATE_TEST_SUITE_P(
    Models, WhatIfTest,
    ::testing::Values(
        Case{"ErlangCAgentsPage", {}, false, 0}, Case{"ErlangCRealStaff", {}, true, 15},
        Case{"ErlangA", 120.0, false, 0}, Case{"ErlangAFractional", 60.0, true, 0},
        Case{"ErlangXLines", 120.0, false, 0, 30.0},
        Case{"ErlangXLinesNoPatience", {}, false, 10, 40.0},
        Case{"ErlangXSizedLinesRedials", 90.0, true, 0, {}, 1, 40, true},
        Case{"ErlangXRedialsOnly", 120.0, false, 0, {}, 0, 60},
        Case{"ErlangXAnswered", 120.0, false, 0, {}, 0, 0, false, ServiceLevelOf::Answered},
        Case{"ErlangXVirtual", 60.0, true, 0, 30.0, 0, 30, true, ServiceLevelOf::Virtual}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PlanProgressTest, SamePlanAndStopsWhenAsked) {
    // Starts one minute apart, so the rows are a plan.
    std::string text = "start,calls,aht\n";
    // The last row, 999, starts at 16:39, so all starts stay within one day. The calls run from
    // 0.5 to 36.5 and repeat every 37 rows.
    for (int i = 0; i < 1000; ++i) {
        char start[8];
        std::snprintf(start, sizeof start, "%02d:%02d", i / 60, i % 60);
        text += std::string(start) + "," + std::to_string(i % 37) + ".5,180\n";
    }
    std::istringstream in(text);
    const Forecast forecast = ReadForecast(in, "many.csv", 0);
    PlanOptions options;
    std::vector<std::size_t> reported;
    const Plan withHook = PlanForecast(forecast, options, [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 1000u);
        reported.push_back(done);
        return true;
    });
    const Plan without = PlanForecast(forecast, options);
    // The hook hears from the planner every 256 rows, starting with none done. There is no closing
    // call at 1000, so a caller cannot wait for done to reach total.
    EXPECT_EQ(reported, (std::vector<std::size_t>{0, 256, 512, 768}));
    ASSERT_EQ(withHook.intervals.size(), without.intervals.size());
    for (std::size_t i = 0; i < without.intervals.size(); ++i)
        EXPECT_EQ(withHook.intervals[i].result.agentsRequired,
                  without.intervals[i].result.agentsRequired);
    EXPECT_EQ(withHook.totals.agentHoursRequired, without.totals.agentHoursRequired);

    std::size_t calls = 0;
    // The hook answers true at 0 rows and false at 256, which must end the planning with
    // PlanCancelled. The count of 2 afterwards shows that it is not asked again.
    EXPECT_THROW(
        PlanForecast(forecast, options, [&](std::size_t, std::size_t) { return ++calls < 2; }),
        PlanCancelled);
    EXPECT_EQ(calls, 2u);
}

} // namespace
} // namespace plan
