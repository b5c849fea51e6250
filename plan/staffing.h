// SPDX-License-Identifier: MIT
// Staffing each interval of a forecast: with the Agents page's own inputs to trf1 (Erlang C,
// whole agents), or with the queueing library where callers hang up (Erlang A) or staff is
// planned to 0.01 agent.
#pragma once

#include "plan/forecast.h"
#include "trf1/trf1.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace plan {

enum class Goal { ServiceLevel, Asa };

struct PlanOptions {
    Goal goal = Goal::ServiceLevel;
    double serviceLevelPercent = 80; // --sl P/T
    double answerSeconds = 20;       // T: of the goal, or where service level is measured
    double asaSeconds = 20;          // --asa
    double maxOccupancyPercent = 0;  // 0: no cap
    double shrinkagePercent = 0;     // 0 <= s < 100
    // Mean patience of callers before they hang up, seconds (> 0: Erlang A); 0: callers wait
    // until answered (Erlang C). A forecast's patience_seconds column overrides it per row.
    double patienceSeconds = 0;
    double maxAbandonPercent = 0; // most share of offered calls that hang up; 0: no cap
    bool fractional = false;      // staff as the least multiple of 0.01 agent, not whole agents
};

// The model an interval is planned with: trf1's Erlang C in whole agents, exactly as the Agents
// page, unless callers hang up or the staff is fractional.
inline bool PlannedByQueueing(const PlanOptions &options, double patienceSeconds) {
    return patienceSeconds > 0 || options.fractional;
}

// The patience a row is planned with: its own, else the option's; 0 for none (Erlang C).
inline double RowPatience(const ForecastRow &row, const PlanOptions &options) {
    return row.patienceSeconds > 0 ? row.patienceSeconds : options.patienceSeconds;
}

struct IntervalPlan {
    double workloadErlangs;
    double agentsRequired;       // whole agents, or multiples of 0.01 agent with fractional staff
    double serviceLevelPercent;  // answered within the answer time over all calls offered
    double asaSeconds;           // mean wait of answered calls
    double delayedPercent;       // share of calls offered that wait at all
    double occupancyPercent;     // carried traffic over agents
    double agentsScheduled;      // -1 when beyond kMaxScheduledAgents
    double abandonedPercent = 0; // share of calls offered that hang up; 0 under Erlang C
};

struct PlanTotals {
    long double calls = 0;
    long double callsAbandoned = 0; // each interval's calls times its share abandoned
    long double agentHoursRequired = 0;
    long double agentHoursScheduled = 0;
};

struct Plan {
    std::vector<IntervalPlan> intervals; // one per forecast row, same order
    PlanTotals totals;
};

// Decimals of the occupancy percentage in the reports; the cap is judged on the occupancy so shown.
inline constexpr int kOccupancyDecimals = 3;

// Staffs one interval with callers of the given patience (0: Erlang C). Through trf1: the solver
// of the goal, then staff added while the occupancy shows above the cap. Through the queueing
// library (patience, or fractional staff): the least staff that meets every goal, at least one
// agent (a multiple of 0.01 agent with fractional staff, 0 without calls). Then the measures at
// that staff and the staff scheduled after shrinkage. agentsRequired is 0 where no staff within
// the model's limits meets the goals.
IntervalPlan PlanInterval(float calls, std::int32_t ahtSeconds, std::int32_t minutes,
                          const PlanOptions &options, double patienceSeconds = 0);

// Staffs every interval of the forecast, each with RowPatience, and adds up the totals. Throws
// InputError naming the row where the solvers find no staff for a load (trf1 answers 0 beyond
// its limit; the queueing library gives up past 10^9 agents) or where the staff scheduled after
// shrinkage passes kMaxScheduledAgents: neither is ever shown as a plan.
Plan PlanForecast(const Forecast &forecast, const PlanOptions &options);

// Staff scheduled for a required staff after shrinkage in percent: required / (1 - s),
// rounded up; a quotient within a few ulps of a whole number counts as that number.
// std::nullopt beyond kMaxScheduledAgents.
std::optional<std::int64_t> ScheduledAgents(std::int64_t required, double shrinkagePercent);

// The same for a required staff in multiples of 0.01 agent: the scheduled staff rounded up to
// the next 0.01 agent. std::nullopt beyond kMaxScheduledAgents hundredths.
std::optional<double> ScheduledHundredths(double required, double shrinkagePercent);

// Rejects, before any staffing, a row planned through trf1 whose workload, or the staff that the
// occupancy cap of `options` alone asks for (workload / cap), lies beyond what the solvers can
// staff. Throws InputError naming the row. Rows planned through the queueing library (with
// patience, or fractional staff) have no such limit here; PlanForecast refuses a row for which
// no staff up to 10^9 agents meets the goals.
void CheckWorkloads(const Forecast &forecast, const PlanOptions &options = {});

// Loads of this many Erlangs or more lie outside the staffing model: the solvers' starting
// staff would pass trf1's limit.
inline constexpr double kMaxWorkloadErlangs = trf1::kMaxStartingStaff;

// Scheduled staff is a whole count that a double still holds exactly (2^53).
inline constexpr std::int64_t kMaxScheduledAgents = std::int64_t{1} << 53;

} // namespace plan
