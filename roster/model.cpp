// SPDX-License-Identifier: MIT
#include "roster/model.h"

#include "plan/inputerror.h"
#include "plan/safetext.h"

#include <algorithm>
#include <cmath>

namespace roster {
namespace {

// Refuses a shift type whose starts, length or break fall between the requirement's intervals.
void CheckGrid(const ShiftType &s, const Model &m, const std::string &source) {
    const int L = m.intervalMinutes;
    // Builds the error without throwing it, so each use reads as a throw and the compiler sees
    // that control ends there.
    const auto fail = [&](int column, const std::string &subject, const std::string &expected) {
        return plan::InputError(source, s.line, column,
                                subject + " of shift type " + plan::QuotedCell(s.name) +
                                    " is off the requirement's grid of " + std::to_string(L) +
                                    "-minute intervals: expected " + expected);
    };
    // Pairs each duration with its cell, so the message can point at the column to change. The
    // break limits count as 0, a multiple of everything, when the type has no break. With
    // 15-minute intervals a length of 500 leaves 5 and is refused.
    const struct {
        int minutes;
        int column;
        const char *name;
    } lengths[] = {
        {s.stepMinutes, s.columns.step, "start_step_minutes"},
        {s.lengthMinutes, s.columns.length, "length_minutes"},
        {s.breakMinutes, s.columns.breakLength, "break_minutes"},
        {s.breakMinutes > 0 ? s.breakEarliest : 0, s.columns.breakEarliest,
         "break_earliest_minutes"},
        {s.breakMinutes > 0 ? s.breakLatest : 0, s.columns.breakLatest, "break_latest_minutes"},
    };
    for (const auto &l : lengths)
        if (l.minutes % L != 0)
            throw fail(l.column, std::string(l.name) + " " + std::to_string(l.minutes),
                       "a multiple of " + std::to_string(L) + " minutes");
    // The grid repeats every day, since the interval length divides a day.
    const std::int64_t offset = (s.firstStart - m.firstMinute % L + L) % L;
    // With 30-minute intervals from 08:00, a first start of 08:15 gives (495 - 0 + 30) % 30 = 15
    // and is refused. Adding L before the last remainder keeps the difference from going negative.
    if (offset != 0)
        throw fail(s.columns.firstStart, "first_start " + ClockText(s.firstStart),
                   "a start on the grid of the intervals from " + ClockText(m.firstMinute));
}

// Without a known weekday every type works, since there is nothing to compare its days with.
bool WorksOn(const ShiftType &s, const std::optional<Weekday> &day) {
    return !day || (s.days & (1u << static_cast<int>(*day))) != 0;
}

// Turns minutes into a half-open range of interval indexes, cut to the horizon. With 20 intervals
// of 30 minutes from 08:00, a shift from 07:00 to 16:00 gives -2 and 16, clamped to {0, 16}. A
// range wholly before or after the horizon gets two equal ends and so is empty.
Span Clip(const Model &m, std::int64_t from, std::int64_t to) {
    const auto index = [&m](std::int64_t minute) {
        const std::int64_t i = (minute - m.firstMinute) / m.intervalMinutes;
        return static_cast<int>(std::clamp<std::int64_t>(i, 0, m.intervals));
    };
    return {index(from), index(to)};
}

// Adds the placements of one shift type on one day; returns how many work in the horizon.
int AddPlacements(Model &m, const ShiftType &s, int type, int day) {
    int added = 0;
    // From 22:00 to 01:00 this is (60 - 1320 + 1440) % 1440 = 180 minutes. Equal first and last
    // starts give 0, hence a single start.
    const int span = (s.lastStart - s.firstStart + 1440) % 1440; // past midnight when last < first
    const std::int64_t midnight = m.days[static_cast<std::size_t>(day)] * kMinutesPerDay;
    // Needs a step above zero to end. A last start that the step does not hit is not used: from
    // 08:00 to 10:00 in steps of 45 minutes, the starts are 08:00, 08:45 and 09:30.
    for (int k = 0; k * s.stepMinutes <= span; ++k) {
        const std::int64_t start = midnight + s.firstStart + k * s.stepMinutes;
        const std::int64_t end = start + s.lengthMinutes;
        // Adds one placement for this start with its break at the given offset; -1 stands for no
        // break and leaves all the work in the first span.
        const auto placeBreak = [&](int offset) {
            Span before = Clip(m, start, end), after{};
            Span pause{};
            if (offset >= 0) {
                before = Clip(m, start, start + offset);
                pause = Clip(m, start + offset, start + offset + s.breakMinutes);
                after = Clip(m, start + offset + s.breakMinutes, end);
            }
            // Drops a placement with no work inside the horizon, even if its break falls there,
            // since it could cover nothing.
            if (before.first == before.end && after.first == after.end) return;
            // placements, work and onBreak are parallel: one index means the same placement in all
            // three, so they must grow together.
            m.placements.push_back({type, day, start, offset});
            m.work.push_back({before, after});
            m.onBreak.push_back(pause);
            ++added;
        };
        if (s.breakMinutes == 0) {
            placeBreak(-1);
            continue;
        }
        // Each break position becomes a placement of its own. Offsets from 120 to 180 in 30-minute
        // intervals make three for every start.
        for (int offset = s.breakEarliest; offset <= s.breakLatest; offset += m.intervalMinutes)
            placeBreak(offset);
    }
    return added;
}

// A day that needs agents must have a shift type that works on it.
void CheckDayHasShiftType(const Requirement &r, const Model &m, const std::vector<ShiftType> &types,
                          std::int64_t day) {
    const auto weekday = m.WeekdayOf(day);
    if (std::any_of(types.begin(), types.end(),
                    [&](const ShiftType &s) { return WorksOn(s, weekday); }))
        return;
    // Points at the day's first row that needs agents; a day that needs none passes without a
    // shift type. Given at least one type, the weekday is known here, because WorksOn accepts
    // every type when it is not.
    for (const RequirementRow &row : r.rows)
        if (DayOf(row.minute) == day && row.agents > 0)
            throw plan::InputError(r.source, row.line, row.column,
                                   "no shift type works on " + std::string(WeekdayName(*weekday)) +
                                       " " + DayText(day, r.clockTimes) +
                                       ", which needs agents: expected a shift type whose days "
                                       "include it");
}

} // namespace

// Rounds up to whole people, so 7.2 becomes 8. The small allowance keeps rounding noise from
// costing an agent: 7.0000000001 stays 7.
int WholeAgents(double required) {
    return static_cast<int>(std::ceil(required - 1e-9));
}

// Lists every shift placement that could cover part of the requirement, for each day and type.
// Needs at least one row, with the rows in time order, since the first row sets the origin and
// days are collected as they change.
Model BuildModel(const Requirement &r, const std::vector<ShiftType> &types,
                 const std::string &shiftsSource, std::optional<Weekday> firstWeekday) {
    Model m;
    m.firstMinute = r.rows.front().minute;
    m.intervalMinutes = r.intervalMinutes;
    m.intervals = static_cast<int>(r.rows.size());
    m.dated = !r.clockTimes;
    m.firstWeekday = firstWeekday;
    const std::int64_t firstDay = DayOf(m.firstMinute);
    // The day before comes first, so that a night shift begun then can cover the first morning. It
    // is taken out again below if no shift reaches that far.
    m.days.push_back(firstDay - 1);
    for (const RequirementRow &row : r.rows) {
        m.need.push_back(WholeAgents(row.agents));
        if (m.days.back() != DayOf(row.minute)) m.days.push_back(DayOf(row.minute));
    }
    // Has to precede the placements: Clip divides by the interval length and would silently round
    // a shift that is off the grid.
    for (const ShiftType &s : types)
        CheckGrid(s, m, shiftsSource);
    for (int day = 0; day < static_cast<int>(m.days.size()); ++day) {
        const std::int64_t number = m.days[static_cast<std::size_t>(day)];
        // The day before has no rows of its own, so neither this check nor the min_count check
        // applies to it.
        if (number >= firstDay) CheckDayHasShiftType(r, m, types, number);
        for (int type = 0; type < static_cast<int>(types.size()); ++type) {
            const ShiftType &s = types[static_cast<std::size_t>(type)];
            if (!WorksOn(s, m.WeekdayOf(number))) continue;
            // AddPlacements stands first in the condition because it must run for every type.
            // Behind the min_count test it would be skipped for types without a minimum, and their
            // placements would be lost.
            if (AddPlacements(m, s, type, day) == 0 && s.minCount.value_or(0) > 0 &&
                number >= firstDay)
                throw plan::InputError(
                    shiftsSource, s.line, s.columns.minCount,
                    "min_count " + std::to_string(*s.minCount) + " of shift type " +
                        plan::QuotedCell(s.name) + " cannot be met on day " +
                        DayText(number, r.clockTimes) +
                        ": none of its starts works within the requirement's intervals");
        }
    }
    // The day before counts only where a shift started then reaches the intervals.
    const bool leadIn = !m.placements.empty() && m.placements.front().day == 0;
    // Looking at the first placement is enough, since placements are added in day order. Removing
    // the day moves the others down by one, so each placement's day index follows: with days 6, 7
    // and 8, day 7 goes from index 1 to 0.
    if (!leadIn) {
        m.days.erase(m.days.begin());
        for (Placement &p : m.placements)
            --p.day;
    }
    // Index in days of the first day that has requirement rows.
    m.firstHorizonDay = leadIn ? 1 : 0;
    return m;
}

} // namespace roster
