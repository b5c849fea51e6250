// SPDX-License-Identifier: MIT
// The roster's chart: the agents required per interval as steps, the agents working over
// them, and the intervals under the requirement marked; laid out as the planner's chart
// drawing, so that plan::ChartSvg writes it and the planner's PNG module paints it.
#pragma once

#include "plan/chart.h"
#include "roster/requirement.h"
#include "roster/roster.h"

namespace roster {

// Series group names, also the SVG ids.
inline constexpr const char *kRequiredSeries = "agents-required";
inline constexpr const char *kWorkingSeries = "agents-working";
inline constexpr const char *kUnderSeries = "under-cover";

// Lays out the chart: a title naming the requirement file, a subtitle with the paid hours,
// the efficiency and the solver's status, the requirement as a filled step area, the working
// agents as a step line over it, a red band from working up to required wherever an interval
// is under, days marked by their names (one day: the clock hours).
plan::ChartDrawing DrawRosterChart(const Requirement &requirement, const Roster &roster);

} // namespace roster
