// SPDX-License-Identifier: MIT
// The model, goals and definitions behind a plan, in words: one text for the table's heading,
// the summary and the chart, so that all three say the same.
#pragma once

#include "plan/plan.h"

#include <string>
#include <string_view>

namespace plan {

// The queueing models and staff step of the plan's intervals: "Erlang C: callers wait until
// answered; whole agents", "Erlang A: mean patience 120 s; staff to 0.01 agent". Patience that
// differs by interval shows its range ("mean patience 60 to 180 s by interval"), and intervals
// planned with Erlang C beside Erlang A are counted ("Erlang C for 2 intervals without"). Parts
// are joined by `separator`.
std::string ModelText(const Plan &plan, std::string_view separator);

// The goals and the shrinkage: "Goal: 80% of calls answered within 20 s; abandoned at most 5%;
// occupancy cap 85%; shrinkage 22.5%". The abandonment and blocking caps show only when set; a
// service level counted other than over the calls offered says so after the goal ("80% of
// calls answered within 20 s, counted over calls answered").
std::string GoalsText(const PlanOptions &options, std::string_view separator);

// The step in which the plan's staff figures show: Hundredth when some interval was staffed to
// 0.01 agent (a whole count shows the same in it), else Whole.
StaffStep PlanStaffStep(const Plan &plan);

// A staff as the reports show it: a whole count, or with two decimals at most in hundredths.
std::string StaffText(double agents, StaffStep step);

// What the measures mean, as a contact centre's switch reports them, with the service level
// over the calls offered and no line limit.
inline constexpr const char *kDefinitionsText =
    "Service level: calls answered within the answer time over all calls offered, abandoned "
    "calls included; ASA: mean wait of answered calls; occupancy: carried traffic over agents";

// What the measures of the plan mean: kDefinitionsText with the service level the options count
// and, when some interval has lines or redials, what blocking is and which calls the others count.
std::string DefinitionsText(const Plan &plan);

// True when the plan has lines or redials: the option of either, or an interval with lines.
bool HasLinesOrRedials(const Plan &plan);

} // namespace plan
