// SPDX-License-Identifier: MIT
#include "plan/staffing.h"

#include "pagecalc/conversions.h"
#include "pagecalc/fieldtext.h"
#include "plan/inputerror.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace plan {

std::optional<std::int64_t> ScheduledAgents(std::int64_t required, double shrinkagePercent) {
    const long double exact = static_cast<long double>(required) * 100 /
                              (100 - static_cast<long double>(shrinkagePercent));
    const long double whole = std::round(exact);
    if (!(exact <= static_cast<long double>(kMaxScheduledAgents))) return std::nullopt;
    // 16 / (1 - 0.2) is 20 on paper; do not let the binary 0.2 turn it into 21.
    if (std::fabs(exact - whole) <= whole * 1e-12L) return static_cast<std::int64_t>(whole);
    const auto up = static_cast<std::int64_t>(std::ceil(exact));
    return up <= kMaxScheduledAgents ? std::optional(up) : std::nullopt;
}

namespace {

// The occupancy cap as trf1 takes it: the largest occupancy (a single fraction) whose percentage,
// as the report shows it, does not exceed the cap; 1 without a cap. A staff whose occupancy shows
// as 85.000 meets a cap of 85 even when the single behind it is 85.000002 %. The singles of
// [0, 1] are ordered like their bit patterns, so halving over the patterns finds it.
float OccupancyLimit(double maxOccupancyPercent) {
    const auto meets = [maxOccupancyPercent](std::uint32_t bits) {
        return pagecalc::HeldValue(pagecalc::FractionToPercent(std::bit_cast<float>(bits)),
                                   kOccupancyDecimals) <= maxOccupancyPercent;
    };
    std::uint32_t hi = std::bit_cast<std::uint32_t>(1.0f);
    if (maxOccupancyPercent <= 0 || meets(hi)) return 1;
    std::uint32_t lo = 0; // 0 % meets any cap above 0
    while (hi - lo > 1) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        (meets(mid) ? lo : hi) = mid;
    }
    return std::bit_cast<float>(lo);
}

IntervalPlan StaffInterval(float calls, std::int32_t ahtSeconds, std::int32_t minutes,
                           const PlanOptions &options, float occupancyLimit) {
    const pagecalc::AgentsLoad load = pagecalc::AgentsPageLoad(calls, ahtSeconds, minutes);
    const std::int32_t aht = load.handleTime;
    const float cph = load.callsPerHour;
    const float answer = static_cast<float>(options.answerSeconds);

    // The solver, the cap and the measures of the staff: one Erlang B pass.
    trf1::Staffing staffing{};
    if (options.goal == Goal::ServiceLevel) {
        const float target = pagecalc::PercentToFraction(options.serviceLevelPercent);
        staffing = trf1::StaffForServiceLevel(aht, target, answer, cph, occupancyLimit);
    } else {
        staffing = trf1::StaffForASA(aht, static_cast<float>(options.asaSeconds), answer, cph,
                                     occupancyLimit);
    }

    const trf1::AgentMeasures &m = staffing.measures;
    IntervalPlan plan{};
    plan.workloadErlangs = load.workload;
    plan.agentsRequired = staffing.agents;
    plan.serviceLevelPercent = pagecalc::FractionToPercent(m.serviceLevel);
    plan.asaSeconds = m.asa;
    plan.delayedPercent = pagecalc::FractionToPercent(m.delayed);
    plan.occupancyPercent = pagecalc::FractionToPercent(m.occupancy);
    plan.agentsScheduled = ScheduledAgents(staffing.agents, options.shrinkagePercent).value_or(-1);
    return plan;
}

} // namespace

IntervalPlan PlanInterval(float calls, std::int32_t ahtSeconds, std::int32_t minutes,
                          const PlanOptions &options) {
    return StaffInterval(calls, ahtSeconds, minutes, options,
                         OccupancyLimit(options.maxOccupancyPercent));
}

void CheckWorkloads(const Forecast &forecast, const PlanOptions &options) {
    const std::string limit = std::to_string(trf1::kMaxStartingStaff);
    for (const auto &row : forecast.rows) {
        const pagecalc::AgentsLoad load =
            pagecalc::AgentsPageLoad(row.calls, row.ahtSeconds, forecast.intervalMinutes);
        if (load.workload >= kMaxWorkloadErlangs)
            throw InputError(forecast.source, row.line, 0,
                             "the workload of this interval is " + limit +
                                 " Erlangs or more, beyond what the staffing model can staff; "
                                 "expected fewer calls or a shorter AHT");
        // The cap alone needs workload / cap agents; the solvers search no further than
        // their limit, so a cap that asks for more is refused before any search.
        if (options.maxOccupancyPercent > 0 &&
            static_cast<long double>(load.workload) * 100 /
                    static_cast<long double>(options.maxOccupancyPercent) >
                trf1::kMaxStartingStaff)
            throw InputError(forecast.source, row.line, 0,
                             "an occupancy of at most " +
                                 pagecalc::FieldText(options.maxOccupancyPercent, 2, ".") +
                                 " % would take more than " + limit +
                                 " agents in this interval, beyond what the staffing model can "
                                 "staff; expected a higher --max-occupancy");
    }
}

Plan PlanForecast(const Forecast &forecast, const PlanOptions &options) {
    Plan plan;
    plan.intervals.reserve(forecast.rows.size());
    const long double hours = static_cast<long double>(forecast.intervalMinutes) / 60;
    const float occupancyLimit = OccupancyLimit(options.maxOccupancyPercent);
    for (const auto &row : forecast.rows) {
        const IntervalPlan interval = StaffInterval(
            row.calls, row.ahtSeconds, forecast.intervalMinutes, options, occupancyLimit);
        if (interval.agentsRequired == 0 && interval.workloadErlangs > 0)
            throw InputError(forecast.source, row.line, 0,
                             "the staffing model finds no staff for this interval's workload "
                             "of " +
                                 pagecalc::FieldText(interval.workloadErlangs, 3, ".") +
                                 " Erlangs; expected fewer calls or a shorter AHT");
        if (interval.agentsScheduled < 0)
            throw InputError(forecast.source, row.line, 0,
                             "the staff scheduled for this interval after shrinkage would pass " +
                                 std::to_string(kMaxScheduledAgents) +
                                 " agents; expected a smaller shrinkage");
        plan.totals.calls += row.calls;
        plan.totals.agentHoursRequired += interval.agentsRequired * hours;
        plan.totals.agentHoursScheduled += interval.agentsScheduled * hours;
        plan.intervals.push_back(interval);
    }
    return plan;
}

} // namespace plan
