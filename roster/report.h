// SPDX-License-Identifier: MIT
// The roster as CSV (one row per shift start, break and day), the coverage per interval, and
// the summary in words.
#pragma once

#include "roster/replan.h"
#include "roster/requirement.h"
#include "roster/roster.h"

#include <string>

namespace roster {

inline constexpr const char *kRosterHeader = "day,shift,start,end,break_start,agents";
inline constexpr const char *kCoverageHeader = "interval,required,working,on_break,over,under";
inline constexpr const char *kReplanColumns =
    ",service_level_percent,asa_seconds,abandoned_percent,occupancy_percent,"
    "day_service_level_percent";

// kRosterHeader, then one row per roster line in the model's order: the day (a date, or the
// day's number for an HH:MM requirement), the shift type's name, start and end as HH:MM (an
// end before the start is on the next day), the break's start (blank: none) and the agents.
std::string RosterCsv(const Requirement &requirement, const Roster &roster);

// kCoverageHeader, with kReplanColumns when `replan` is given, then one row per interval: its
// start as written, the agents required, working, on their break, and working over and under
// the requirement; then the interval's measures and its day's service level over all calls.
std::string CoverageCsv(const Requirement &requirement, const Roster &roster,
                        const Replan *replan = nullptr);

// What --summary writes: the horizon, the objective, the solver's status and gap, the paid
// hours and cost, the required agent-hours, the efficiency, the intervals under, and with a
// replan each day's service level and the intervals below the goals. One fact per line.
std::string SummaryText(const Requirement &requirement, const Roster &roster,
                        const Replan *replan = nullptr, const ReplanOptions *goals = nullptr);

// How far a roster stopped at the limit may be from the optimum: "gap 1.5% (the optimum may
// be up to 12.5 lower)", in the objective's units.
std::string GapText(const Roster &roster);

// The intervals left under with the cost objective, in runs per day: "2026-03-02 06:00-07:00
// (no shift type works there)". Empty when none.
std::string UnderText(const Requirement &requirement, const Roster &roster);

} // namespace roster
