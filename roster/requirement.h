// SPDX-License-Identifier: MIT
// The staff required per interval: the output of korvan-plan, or any CSV with a start column
// and a number column, on a uniform grid of intervals.
#pragma once

#include "plan/intervalgrid.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace roster {

using plan::kMinutesPerDay;

// The number column read when none is named: korvan-plan's staff after shrinkage.
inline constexpr const char *kDefaultColumn = "agents_scheduled";

// Most agents an interval may require: the Agents page's staff limit.
inline constexpr double kMaxRequiredAgents = 99999;

struct RequirementRow {
    std::string start;     // as written, for the output
    std::int64_t minute;   // local clock minutes since 1970-01-01 (HH:MM rows: since day 0)
    double agents;         // required agents, >= 0, may be fractional
    int line;              // 1-based line in the file, for messages
    int column;            // 1-based column of the agents cell, for messages
    double calls = 0;      // calls offered, from a calls column (for --replan)
    double ahtSeconds = 0; // average handle time, from an aht_seconds column (for --replan)
};

struct Requirement {
    std::string source; // the file name used in messages ("<stdin>" for a pipe)
    std::string column; // the header name of the agents column read
    std::vector<RequirementRow> rows;
    std::int32_t intervalMinutes = 0;
    bool clockTimes = false; // starts written HH:MM: days follow by wrap-around
    bool hasCalls = false;   // calls and aht_seconds columns are present (korvan-plan's output)
};

// Day number of a minute on the requirement's clock (floor division by a day).
inline std::int64_t DayOf(std::int64_t minute) {
    return minute >= 0 ? minute / kMinutesPerDay
                       : -((-minute + kMinutesPerDay - 1) / kMinutesPerDay);
}

// "HH:MM", the clock time of a minute on the requirement's clock.
std::string ClockText(std::int64_t minute);

// How a day is named in the outputs: "2026-03-02" for a dated requirement, "1", "2"... for the
// days of an HH:MM one (day 0 is "1").
std::string DayText(std::int64_t day, bool clockTimes);

// Reads a requirement: a header row, then one row per interval with its start (first column;
// HH:MM, or an ISO 8601 date-time read at its local clock time, an offset ignored) and the
// agents required in the column named `column`. An empty `column` takes kDefaultColumn, or
// the second column of a file of two. Columns named calls and aht_seconds, when both are
// present, are read for a re-evaluation of the service level. HH:MM starts that fall back
// continue on the next day. The starts must be uniformly spaced, at most a day apart, with an
// interval length that divides a day. `delimiter` ',' or ';' (decimal comma), 0: from the
// header. Throws plan::InputError naming source, line and column.
Requirement ReadRequirement(std::istream &in, const std::string &source, const std::string &column,
                            char delimiter = 0);

} // namespace roster
