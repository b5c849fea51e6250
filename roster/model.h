// SPDX-License-Identifier: MIT
// The roster's candidates: every way a shift type can be worked on each day of the
// requirement (a start and a break placement), and the intervals each one works.
#pragma once

#include "roster/requirement.h"
#include "roster/shifts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace roster {

// A shift type started at a minute with its break placed: one column of the model.
struct Placement {
    int type = 0;           // index into the shift types
    int day = 0;            // index into Model::days: the day the start belongs to
    std::int64_t start = 0; // minute on the requirement's clock
    int breakOffset = -1;   // minutes from the start to the break; -1: no break
};

// Intervals [first, end) of the requirement's grid; empty when first == end.
struct Span {
    int first = 0;
    int end = 0;
};

struct Model {
    std::int64_t firstMinute = 0; // the first interval's start
    int intervalMinutes = 0;
    int intervals = 0;
    // Day numbers of the placements' days, rising: the days the intervals touch, after the
    // day before the first when shifts started then reach into the first interval's day.
    std::vector<std::int64_t> days;
    int firstHorizonDay = 0;               // index into days of the first interval's day
    bool dated = true;                     // the requirement's days are dates
    std::optional<Weekday> firstWeekday;   // of day 0 of an HH:MM requirement; none: unknown
    std::vector<Placement> placements;     // by day, shift type, start, break
    std::vector<std::array<Span, 2>> work; // per placement: worked intervals in the horizon
    std::vector<Span> onBreak;             // per placement: break intervals in the horizon
    std::vector<int> need;                 // per interval: whole agents required

    // The weekday of a day number; none for an HH:MM requirement without a weekday.
    std::optional<Weekday> WeekdayOf(std::int64_t day) const {
        if (dated) return WeekdayOfDay(day);
        if (!firstWeekday) return std::nullopt;
        return static_cast<Weekday>(((static_cast<int>(*firstWeekday) + day) % 7 + 7) % 7);
    }

    // The minute an interval starts.
    std::int64_t IntervalStart(int interval) const {
        return firstMinute + static_cast<std::int64_t>(interval) * intervalMinutes;
    }
};

// Whole agents that meet a requirement: fractions round up, and a requirement a rounding
// error above a whole number counts as that number.
int WholeAgents(double required);

// Lists every placement of every shift type on every day of the requirement that works at
// least one of its intervals: starts from first_start to last_start every start_step_minutes
// on each day the shift type works, each with every break start from the earliest to the
// latest on the interval grid. Shifts started the day before the first interval's day that
// reach into the intervals (a night shift) are placements too; min_count binds only the
// requirement's own days, max_count every day. `firstWeekday` names the weekday of the first day of
// an HH:MM requirement (without it the days column restricts nothing there); dated requirements
// know their weekdays. Throws plan::InputError, naming the shifts file's cell (`shiftsSource`), for
// a shift type whose starts, length or break are off the requirement's grid, or whose
// min_count no placement on a day can meet; naming the requirement's row for a day that needs
// agents and on which no shift type works.
Model BuildModel(const Requirement &requirement, const std::vector<ShiftType> &types,
                 const std::string &shiftsSource, std::optional<Weekday> firstWeekday);

} // namespace roster
