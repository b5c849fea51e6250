// SPDX-License-Identifier: MIT
#include "plan/staffing.h"

#include "pagecalc/conversions.h"
#include "plan/inputerror.h"

#include <cmath>
#include <string>

namespace plan {

std::int64_t ScheduledAgents(std::int64_t required, double shrinkagePercent) {
    const long double exact = static_cast<long double>(required) * 100 /
                              (100 - static_cast<long double>(shrinkagePercent));
    const long double whole = std::round(exact);
    // 16 / (1 - 0.2) is 20 on paper; do not let the binary 0.2 turn it into 21.
    if (std::fabs(exact - whole) <= whole * 1e-12L) return static_cast<std::int64_t>(whole);
    return static_cast<std::int64_t>(std::ceil(exact));
}

IntervalPlan PlanInterval(float calls, std::int32_t ahtSeconds, std::int32_t minutes,
                          const PlanOptions &options) {
    const pagecalc::AgentsLoad load = pagecalc::AgentsPageLoad(calls, ahtSeconds, minutes);
    const std::int32_t aht = load.handleTime;
    const float cph = load.callsPerHour;
    const float answer = static_cast<float>(options.answerSeconds);

    std::int64_t staff = 0;
    if (options.goal == Goal::ServiceLevel) {
        const float target = pagecalc::PercentToFraction(options.serviceLevelPercent);
        staff = trf1::AgentsForServiceLevel(aht, target, answer, cph);
    } else {
        staff = trf1::AgentsForASA(aht, static_cast<float>(options.asaSeconds), cph);
    }

    if (options.maxOccupancyPercent > 0) {
        // Occupancy is workload / staff, so the cap needs at least workload / cap agents:
        // start just below that instead of stepping up one at a time from the solver's answer.
        const long double cap = static_cast<long double>(options.maxOccupancyPercent) / 100;
        const auto floorStaff =
            static_cast<std::int64_t>(static_cast<long double>(load.workload) / cap) - 1;
        if (staff > 0 && floorStaff > staff) staff = floorStaff;
        while (staff > 0 && pagecalc::FractionToPercent(trf1::AgentOccupancy(
                                aht, static_cast<float>(staff), cph)) > options.maxOccupancyPercent)
            ++staff;
    }

    IntervalPlan plan{};
    plan.workloadErlangs = load.workload;
    plan.agentsRequired = staff;
    const auto n = static_cast<float>(staff);
    plan.serviceLevelPercent = pagecalc::FractionToPercent(trf1::ServiceLevel(aht, n, answer, cph));
    plan.asaSeconds = trf1::AverageSpeedOfAnswer(aht, n, cph);
    plan.delayedPercent = pagecalc::FractionToPercent(trf1::ProbabilityDelayed(aht, n, cph));
    plan.occupancyPercent = pagecalc::FractionToPercent(trf1::AgentOccupancy(aht, n, cph));
    plan.agentsScheduled = ScheduledAgents(staff, options.shrinkagePercent);
    return plan;
}

void CheckWorkloads(const Forecast &forecast) {
    for (const auto &row : forecast.rows) {
        const pagecalc::AgentsLoad load =
            pagecalc::AgentsPageLoad(row.calls, row.ahtSeconds, forecast.intervalMinutes);
        if (load.workload > kMaxWorkloadErlangs)
            throw InputError(forecast.source, row.line, 0,
                             "the workload of this interval is beyond " +
                                 std::to_string(trf1::kMaxStartingStaff) +
                                 " Erlangs; expected fewer calls or a shorter AHT");
    }
}

Plan PlanForecast(const Forecast &forecast, const PlanOptions &options) {
    Plan plan;
    plan.intervals.reserve(forecast.rows.size());
    const long double hours = static_cast<long double>(forecast.intervalMinutes) / 60;
    for (const auto &row : forecast.rows) {
        const IntervalPlan interval =
            PlanInterval(row.calls, row.ahtSeconds, forecast.intervalMinutes, options);
        plan.totals.calls += row.calls;
        plan.totals.agentHoursRequired += interval.agentsRequired * hours;
        plan.totals.agentHoursScheduled += interval.agentsScheduled * hours;
        plan.intervals.push_back(interval);
    }
    return plan;
}

} // namespace plan
