// SPDX-License-Identifier: MIT
// A plan made by hand for the reports and the chart: each forecast row with the figures given,
// as if planned with `method`.
#pragma once

#include "plan/forecast.h"
#include "plan/plan.h"

#include <cstddef>
#include <vector>

inline plan::Plan HandPlan(const plan::Forecast &forecast,
                           const std::vector<plan::IntervalResult> &results,
                           const plan::PlanOptions &options = {},
                           const plan::IntervalMethod &method = {}) {
    plan::Plan p;
    p.source = forecast.source;
    p.intervalMinutes = forecast.intervalMinutes;
    p.clockTimes = forecast.clockTimes;
    p.options = options;
    for (std::size_t i = 0; i < forecast.rows.size() && i < results.size(); ++i) {
        const plan::ForecastRow &row = forecast.rows[i];
        p.intervals.push_back({{row.start, row.startMinute, row.calls, row.ahtSeconds,
                                forecast.intervalMinutes, row.patienceSeconds, row.line},
                               method,
                               results[i]});
    }
    return p;
}
