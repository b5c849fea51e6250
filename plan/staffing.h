// SPDX-License-Identifier: MIT
// Staffing each interval of a forecast: with the Agents page's own inputs to trf1 (Erlang C,
// whole agents), or with the queueing library where callers hang up (Erlang A) or staff is
// planned to 0.01 agent.
#pragma once

#include "plan/forecast.h"
#include "plan/plan.h"
#include "trf1/trf1.h"

#include <cstdint>
#include <optional>

namespace plan {

// Decimals of the occupancy percentage in the reports; the cap is judged on the occupancy so shown.
inline constexpr int kOccupancyDecimals = 3;

// Decides how an interval whose callers have `patienceSeconds` is planned, the one place this
// choice is made: Erlang A where they have patience; otherwise Erlang C, through the queueing
// library for fractional staff and through trf1, exactly as the Agents page, for whole agents.
// The staff step is the options'.
IntervalMethod ChooseMethod(const std::optional<double> &patienceSeconds,
                            const PlanOptions &options);

// The same for an interval with its inputs: Erlang X where it has lines, where lines are sized
// for a blocking cap, where callers call again, or where callers with patience have their
// service level counted other than over the calls offered (without patience or lines the three
// agree, and Erlang C stays as above); otherwise as above.
IntervalMethod ChooseMethod(const IntervalInputs &inputs, const PlanOptions &options);

// Plans one interval: ChooseMethod, then the staff. Under Erlang X: the least staff whose
// measures over the calls that get a line meet every goal (the service level counted as the
// options say), at the interval's lines or, without them and with a blocking cap, with no line
// limit, then the least lines at that staff that meet the cap (staff added at those lines if a
// goal then fails). blockingAboveCap marks blocking that the staff cannot bring under the cap.
// Through trf1: the solver of the goal, then staff added while the occupancy shows above the cap.
// Through the queueing library: the least staff that meets every goal, at least one agent (a
// multiple of 0.01 agent with fractional staff, 0 without calls). Then the measures at that staff
// and the staff scheduled after shrinkage. agentsRequired is 0 where no staff within the model's
// limits meets the goals.
IntervalPlan PlanInterval(const IntervalInputs &inputs, const PlanOptions &options);

// Plans every interval of the forecast, each with its row's patience or else the options', and
// adds up the totals. Throws InputError naming the row where the solvers find no staff for a load
// (trf1 answers 0 beyond its limit; the queueing library gives up past 10^9 agents) or where the
// staff scheduled after shrinkage passes kMaxScheduledAgents: neither is ever shown as a plan.
// Keeps no state between calls, so plans may be made on any thread, several at once.
Plan PlanForecast(const Forecast &forecast, const PlanOptions &options);

// Staff scheduled for a required staff after shrinkage in percent: required / (1 - s),
// rounded up; a quotient within a few ulps of a whole number counts as that number.
// std::nullopt beyond kMaxScheduledAgents.
std::optional<std::int64_t> ScheduledAgents(std::int64_t required, double shrinkagePercent);

// The same for a required staff in multiples of 0.01 agent: the scheduled staff rounded up to
// the next 0.01 agent. std::nullopt beyond kMaxScheduledAgents hundredths.
std::optional<double> ScheduledHundredths(double required, double shrinkagePercent);

// Rejects, before any staffing, a row that ChooseMethod plans through trf1 whose workload, or the
// staff that the occupancy cap of `options` alone asks for (workload / cap), lies beyond what the
// solvers can staff. Throws InputError naming the row. Rows planned through the queueing library
// (with patience, or fractional staff) have no such limit here; PlanForecast refuses a row for
// which no staff up to 10^9 agents meets the goals.
void CheckWorkloads(const Forecast &forecast, const PlanOptions &options = {});

// Refuses, before any staffing, the options about lost calls that nothing in the plan would lose
// (more likely a forgotten patience or lines than a plan): a cap on abandonment or blocking
// without patience, redials that nobody would make, redials of blocked calls without lines or
// without redials. Throws UsageError in korvan-plan's words, naming its options.
void CheckCallerOptions(const PlanOptions &options, const Forecast &forecast);

// The interval's result had it `staff` agents (required and, after shrinkage, scheduled): the
// measures by the model it was planned with, as PlanInterval measures its plan (Erlang X at its
// lines, patience and redials, the service level counted as the options say). The workload and
// the lines stay the plan's. The what-if table and the staff floor measure with it.
IntervalResult MeasuresAtStaff(const IntervalPlan &interval, const PlanOptions &options,
                               double staff);

// Loads of this many Erlangs or more lie outside the staffing model: the solvers' starting
// staff would pass trf1's limit.
inline constexpr double kMaxWorkloadErlangs = trf1::kMaxStartingStaff;

// Scheduled staff is a whole count that a double still holds exactly (2^53).
inline constexpr std::int64_t kMaxScheduledAgents = std::int64_t{1} << 53;

} // namespace plan
