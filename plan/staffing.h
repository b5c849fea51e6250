// SPDX-License-Identifier: MIT
// Staffing each interval of a forecast with the Agents page's own inputs to trf1.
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
};

struct IntervalPlan {
    double workloadErlangs;
    std::int64_t agentsRequired; // trf1's 32-bit staff, widened for the agent-hour sums
    double serviceLevelPercent;
    double asaSeconds;
    double delayedPercent;
    double occupancyPercent;
    std::int64_t agentsScheduled; // -1 when beyond kMaxScheduledAgents
};

struct PlanTotals {
    long double calls = 0;
    long double agentHoursRequired = 0;
    long double agentHoursScheduled = 0;
};

struct Plan {
    std::vector<IntervalPlan> intervals; // one per forecast row, same order
    PlanTotals totals;
};

// Decimals of the occupancy percentage in the reports; the cap is judged on the occupancy so shown.
inline constexpr int kOccupancyDecimals = 3;

// Staffs one interval: the solver of the goal, then staff added while the occupancy shows above
// the cap, then the measures at that staff and the staff scheduled after shrinkage.
IntervalPlan PlanInterval(float calls, std::int32_t ahtSeconds, std::int32_t minutes,
                          const PlanOptions &options);

// Staffs every interval of the forecast and adds up the totals. Throws InputError naming the
// row where the solvers find no staff for a load (they answer 0 beyond their limit) or where the
// staff scheduled after shrinkage passes kMaxScheduledAgents: neither is ever shown as a plan.
Plan PlanForecast(const Forecast &forecast, const PlanOptions &options);

// Staff scheduled for a required staff after shrinkage in percent: required / (1 - s),
// rounded up; a quotient within a few ulps of a whole number counts as that number.
// std::nullopt beyond kMaxScheduledAgents.
std::optional<std::int64_t> ScheduledAgents(std::int64_t required, double shrinkagePercent);

// Rejects, before any staffing, a row whose workload, or the staff that the occupancy cap of
// `options` alone asks for (workload / cap), lies beyond what the solvers can staff. Throws
// InputError naming the row.
void CheckWorkloads(const Forecast &forecast, const PlanOptions &options = {});

// Loads of this many Erlangs or more lie outside the staffing model: the solvers' starting
// staff would pass trf1's limit.
inline constexpr double kMaxWorkloadErlangs = trf1::kMaxStartingStaff;

// Scheduled staff is a whole count that a double still holds exactly (2^53).
inline constexpr std::int64_t kMaxScheduledAgents = std::int64_t{1} << 53;

} // namespace plan
