// SPDX-License-Identifier: MIT
#include "plan/staffing.h"

#include "pagecalc/conversions.h"
#include "pagecalc/fieldtext.h"
#include "plan/inputerror.h"
#include "queueing/queueing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace plan {

std::optional<std::int64_t> ScheduledAgents(std::int64_t required, double shrinkagePercent) {
    const long double exact = static_cast<long double>(required) * 100 /
                              (100 - static_cast<long double>(shrinkagePercent));
    // Also false for NaN; below the bound, the rounded counts below fit it as well.
    if (!(exact <= static_cast<long double>(kMaxScheduledAgents))) return std::nullopt;
    const long double whole = std::round(exact);
    // 16 / (1 - 0.2) is 20 on paper; do not let the binary 0.2 turn it into 21.
    if (std::fabs(exact - whole) <= whole * 1e-12L) return static_cast<std::int64_t>(whole);
    return static_cast<std::int64_t>(std::ceil(exact));
}

std::optional<double> ScheduledHundredths(double required, double shrinkagePercent) {
    const auto hundredths =
        ScheduledAgents(static_cast<std::int64_t>(std::llround(required * 100)), shrinkagePercent);
    if (!hundredths) return std::nullopt;
    return static_cast<double>(*hundredths) / 100;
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

IntervalPlan StaffWithTrf1(const pagecalc::AgentsLoad &load, const PlanOptions &options,
                           float occupancyLimit) {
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
    const auto scheduled = ScheduledAgents(staffing.agents, options.shrinkagePercent);
    plan.agentsScheduled = scheduled ? static_cast<double>(*scheduled) : -1;
    return plan;
}

// The goals of the options as the queueing library takes them, in fractions and seconds. Here
// the occupancy cap is judged on the double itself: unlike trf1's singles, it has no stored
// value just above the cap that shows as the cap.
queueing::Goals QueueingGoals(const PlanOptions &options) {
    queueing::Goals goals;
    goals.answerSeconds = options.answerSeconds;
    if (options.goal == Goal::ServiceLevel)
        goals.serviceLevel = options.serviceLevelPercent / 100;
    else
        goals.maxAsa = options.asaSeconds;
    if (options.maxAbandonPercent > 0) goals.maxAbandon = options.maxAbandonPercent / 100;
    if (options.maxOccupancyPercent > 0) goals.maxOccupancy = options.maxOccupancyPercent / 100;
    return goals;
}

// Erlang A (or, without patience, Erlang C for a real staff) through the queueing library, in
// double precision, with the same calls per hour and handle time as the trf1 path.
IntervalPlan StaffWithQueueing(const pagecalc::AgentsLoad &load, const PlanOptions &options,
                               double patienceSeconds) {
    const double cph = load.callsPerHour;
    const double aht = load.handleTime;
    const double patience =
        patienceSeconds > 0 ? patienceSeconds : std::numeric_limits<double>::infinity();
    const queueing::StaffStep step =
        options.fractional ? queueing::StaffStep::Hundredth : queueing::StaffStep::Whole;

    IntervalPlan plan{};
    plan.workloadErlangs = load.workload;
    double staff = queueing::LeastStaff(cph, aht, patience, QueueingGoals(options), step);
    if (!std::isfinite(staff)) return plan; // no staff within the library's reach: 0 agents
    // Whole staff starts at one agent, as the Agents page's: an interval is never left to no
    // one. Fractional staff is the least that serves the calls, nothing without calls.
    if (!options.fractional)
        staff = std::max(staff, 1.0);
    else if (cph > 0)
        staff = std::max(staff, 0.01);

    const queueing::Measures at =
        queueing::ErlangA(staff, cph, aht, patience, options.answerSeconds);
    plan.agentsRequired = staff;
    plan.serviceLevelPercent = at.serviceLevel * 100;
    plan.asaSeconds = at.asa;
    plan.delayedPercent = at.probWait * 100;
    plan.occupancyPercent = at.occupancy * 100;
    plan.abandonedPercent = at.probAbandon * 100;
    std::optional<double> scheduled;
    if (options.fractional) {
        scheduled = ScheduledHundredths(staff, options.shrinkagePercent);
    } else if (const auto whole =
                   ScheduledAgents(static_cast<std::int64_t>(staff), options.shrinkagePercent)) {
        scheduled = static_cast<double>(*whole);
    }
    plan.agentsScheduled = scheduled.value_or(-1);
    return plan;
}

IntervalPlan StaffInterval(float calls, std::int32_t ahtSeconds, std::int32_t minutes,
                           const PlanOptions &options, double patienceSeconds,
                           float occupancyLimit) {
    const pagecalc::AgentsLoad load = pagecalc::AgentsPageLoad(calls, ahtSeconds, minutes);
    return PlannedByQueueing(options, patienceSeconds)
               ? StaffWithQueueing(load, options, patienceSeconds)
               : StaffWithTrf1(load, options, occupancyLimit);
}

} // namespace

IntervalPlan PlanInterval(float calls, std::int32_t ahtSeconds, std::int32_t minutes,
                          const PlanOptions &options, double patienceSeconds) {
    return StaffInterval(calls, ahtSeconds, minutes, options, patienceSeconds,
                         OccupancyLimit(options.maxOccupancyPercent));
}

void CheckWorkloads(const Forecast &forecast, const PlanOptions &options) {
    const std::string limit = std::to_string(trf1::kMaxStartingStaff);
    for (const auto &row : forecast.rows) {
        if (PlannedByQueueing(options, RowPatience(row, options))) continue;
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
        const double patience = RowPatience(row, options);
        const IntervalPlan interval = StaffInterval(
            row.calls, row.ahtSeconds, forecast.intervalMinutes, options, patience, occupancyLimit);
        if (interval.agentsRequired == 0 && interval.workloadErlangs > 0)
            throw InputError(forecast.source, row.line, 0,
                             "the staffing model finds no staff for this interval's workload "
                             "of " +
                                 pagecalc::FieldText(interval.workloadErlangs, 3, ".") +
                                 " Erlangs" +
                                 (PlannedByQueueing(options, patience)
                                      ? " that meets every goal; expected fewer calls, a "
                                        "shorter AHT or looser goals"
                                      : "; expected fewer calls or a shorter AHT"));
        if (interval.agentsScheduled < 0)
            throw InputError(forecast.source, row.line, 0,
                             "the staff scheduled for this interval after shrinkage would pass " +
                                 std::to_string(kMaxScheduledAgents) +
                                 " agents; expected a smaller shrinkage");
        plan.totals.calls += row.calls;
        plan.totals.callsAbandoned += static_cast<long double>(row.calls) *
                                      static_cast<long double>(interval.abandonedPercent) / 100;
        plan.totals.agentHoursRequired += interval.agentsRequired * hours;
        plan.totals.agentHoursScheduled += interval.agentsScheduled * hours;
        plan.intervals.push_back(interval);
    }
    return plan;
}

} // namespace plan
