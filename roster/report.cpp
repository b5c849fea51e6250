// SPDX-License-Identifier: MIT
#include "roster/report.h"

#include "pagecalc/fieldtext.h"
#include "plan/csvwrite.h"
#include "plan/safetext.h"

#include <cmath>

namespace roster {
namespace {

// A number as the planner's files write it: '.' as the decimal point, trailing zeros dropped.
std::string Shown(double value, int decimals) {
    return pagecalc::FieldText(value, decimals, ".");
}

// Three forms: "day 1" without a weekday, the weekday and "(day 1)" for HH:MM starts, and the
// weekday and the date for dated ones.
std::string DayName(const Requirement &r, const Roster &roster, std::int64_t day) {
    const auto weekday = roster.model.WeekdayOf(day);
    const std::string date = DayText(day, r.clockTimes);
    if (!weekday) return "day " + date;
    return std::string(WeekdayName(*weekday)) + " " + (r.clockTimes ? "(day " + date + ")" : date);
}

// Failed leaves the switch for the return at the end, which also keeps a value outside the enum
// from running off the function.
std::string StatusText(const Roster &roster) {
    switch (roster.status) {
    case SolveStatus::Optimal:
        return "optimal (gap 0%)";
    case SolveStatus::Stopped:
        return "stopped at the limit before proving the optimum; " + GapText(roster);
    case SolveStatus::NoSolution:
        return "no roster found within the time limit";
    case SolveStatus::Failed:
        break;
    }
    return "stopped without a roster (numerical trouble)";
}

std::string ObjectiveText(const Roster &roster) {
    if (roster.objective == Objective::Fit)
        return "least weighted agent-hours under and over the requirement (value " +
               Shown(roster.objectiveValue, 3) + ")";
    return "least paid cost, every interval that a shift type works covered";
}

std::string ReplanText(const Requirement &r, const Roster &roster, const Replan &replan,
                       const ReplanOptions &o) {
    std::string text = "Service level (calls answered within " + Shown(o.goals.answerSeconds, 2) +
                       " s over all calls offered, ";
    // Infinite patience is the mark of Erlang C, as in ReplanOptions.
    text += std::isinf(o.patienceSeconds)
                ? std::string("Erlang C")
                : "Erlang A, mean patience " + Shown(o.patienceSeconds, 2) + " s";
    if (o.shrinkagePercent > 0) text += ", shrinkage " + Shown(o.shrinkagePercent, 3) + "%";
    text += "):\n";
    for (const DayService &day : replan.days) {
        text += "  " + DayName(r, roster, day.day) + ": " + Shown(day.serviceLevelPercent, 3) +
                "% of " + Shown(day.calls, 2) + " calls";
        // Under Erlang C nobody hangs up, so the share is left out instead of shown as 0.
        if (!std::isinf(o.patienceSeconds))
            text += ", " + Shown(day.abandonedPercent, 3) + "% abandoned";
        text += "\n";
    }
    text += "  all days: " + Shown(replan.whole.serviceLevelPercent, 3) + "% of " +
            Shown(replan.whole.calls, 2) + " calls\n";
    text += "Intervals below the goals: " + std::to_string(replan.intervalsBelowGoal) + "\n";
    return text;
}

} // namespace

std::string GapText(const Roster &roster) {
    // The objective is minimised, so the solver's bound lies at or below the value found: a value
    // of 105 with a bound of 100 may be up to 5 too high.
    return "gap " + Shown(100 * roster.Gap(), 3) + "% (the optimum may be up to " +
           Shown(roster.objectiveValue - roster.bound, 3) + " lower)";
}

// Each line holds an index into the model's placements, and the placement in turn indexes the
// shift types and the model's days. The roster must therefore still carry the types and the model
// it was solved with.
std::string RosterCsv(const Requirement &r, const Roster &roster) {
    std::string out = std::string(kRosterHeader) + "\n";
    for (const RosterLine &line : roster.lines) {
        const Placement &p = roster.model.placements[static_cast<std::size_t>(line.placement)];
        const ShiftType &s = roster.types[static_cast<std::size_t>(p.type)];
        // The day is the one the shift starts on, even when it ends on the next: a start at 22:00
        // with 480 minutes ends at 06:00 under the first day. A breakOffset of 0 is a break right
        // at the start, so only a negative one leaves the cell empty.
        out += DayText(roster.model.days[static_cast<std::size_t>(p.day)], r.clockTimes) + "," +
               plan::CsvQuoted(s.name) + "," + ClockText(p.start) + "," +
               ClockText(p.start + s.lengthMinutes) + "," +
               (p.breakOffset >= 0 ? ClockText(p.start + p.breakOffset) : std::string()) + "," +
               std::to_string(line.agents) + "\n";
    }
    return out;
}

// Without a replan the service columns are missing from the header and the rows alike, so both
// tests of `replan` must stay in step.
std::string CoverageCsv(const Requirement &r, const Roster &roster, const Replan *replan) {
    std::string out = kCoverageHeader;
    if (replan) out += kReplanColumns;
    out += "\n";
    // Position in replan->days; it only moves forward, as the rows do.
    std::size_t day = 0;
    for (std::size_t t = 0; t < r.rows.size(); ++t) {
        const IntervalCover &c = roster.cover[t];
        out += plan::CsvQuoted(r.rows[t].start) + "," + Shown(c.required, 3) + "," +
               std::to_string(c.working) + "," + std::to_string(c.onBreak) + "," +
               Shown(c.over, 3) + "," + Shown(c.under, 3);
        if (replan) {
            const IntervalService &s = replan->intervals[t];
            // Has no end test: it stops because ReplanRoster enters a day for each row, in row
            // order. The replan must come from this same requirement.
            while (replan->days[day].day != DayOf(r.rows[t].minute))
                ++day;
            // The last column is the whole day's service level, repeated on each of the day's
            // rows.
            out += "," + Shown(s.serviceLevelPercent, 3) + "," + Shown(s.asaSeconds, 3) + "," +
                   Shown(s.abandonedPercent, 3) + "," + Shown(s.occupancyPercent, 3) + "," +
                   Shown(replan->days[day].serviceLevelPercent, 3);
        }
        out += "\n";
    }
    return out;
}

std::string SummaryText(const Requirement &r, const Roster &roster, const Replan *replan,
                        const ReplanOptions *goals) {
    // model.days may begin with the day before the requirement, kept for night shifts. With 8 days
    // and firstHorizonDay 1 the summary says 7.
    const std::size_t days =
        roster.model.days.size() - static_cast<std::size_t>(roster.model.firstHorizonDay);
    // Both times are starts of intervals, so the requirement reaches one interval length beyond
    // the second.
    std::string text = "Requirement: " + std::to_string(r.rows.size()) + " intervals of " +
                       std::to_string(r.intervalMinutes) + " minutes from " +
                       plan::SafeText(r.rows.front().start) + " to " +
                       plan::SafeText(r.rows.back().start) + " (" + std::to_string(days) +
                       (days == 1 ? " day" : " days") + "), column " + plan::SafeText(r.column) +
                       "\n";
    text += "Objective: " + ObjectiveText(roster) + "\n";
    text += "Solver: CBC " + SolverVersion() + ", " + StatusText(roster) + "\n";
    text += "Shifts on the roster: " + std::to_string(roster.agents) + " agents on " +
            std::to_string(roster.lines.size()) + " starts and breaks\n";
    text += "Paid hours: " + Shown(roster.paidHours, 2) + "\n";
    text += "Paid cost: " + Shown(roster.paidCost, 2) + "\n";
    text += "Required agent-hours: " + Shown(roster.requiredHours, 2) + "\n";
    text += "Efficiency: " + Shown(100 * roster.Efficiency(), 2) +
            "% (required agent-hours over paid hours)\n";
    text += "Intervals under: " + std::to_string(roster.intervalsUnder);
    if (roster.intervalsUncoverable > 0)
        text += " (" + std::to_string(roster.intervalsUncoverable) + " where no shift type works)";
    text += "\n";
    // Needs the measures and the goals together; with either one null the service level part is
    // left out.
    if (replan && goals) text += ReplanText(r, roster, *replan, *goals);
    return text;
}

// Joins neighbouring intervals under the requirement into one line each. The text is empty when no
// interval is under.
std::string UnderText(const Requirement &r, const Roster &roster) {
    std::string text;
    const auto &cover = roster.cover;
    // The header has no step: t moves by one past a covered interval, or jumps to the end of a
    // run.
    for (std::size_t t = 0; t < cover.size();) {
        if (cover[t].under <= 0) {
            ++t;
            continue;
        }
        // A run: the same day, under throughout, and all coverable or all not.
        std::size_t end = t + 1;
        while (end < cover.size() && cover[end].under > 0 &&
               cover[end].coverable == cover[t].coverable &&
               DayOf(r.rows[end].minute) == DayOf(r.rows[t].minute))
            ++end;
        // The end of the run's last interval, not its start: 15-minute rows at 09:00, 09:15 and
        // 09:30 read 09:00-09:45.
        const std::int64_t last = r.rows[end - 1].minute + r.intervalMinutes;
        text += "  " + DayText(DayOf(r.rows[t].minute), r.clockTimes) + " " +
                ClockText(r.rows[t].minute) + "-" + ClockText(last) +
                (cover[t].coverable ? " (the shift types' max_count allows too few agents)"
                                    : " (no shift type works there)") +
                "\n";
        // `end` is at least t + 1, so the loop moves on. An interval that broke the run by its day
        // or its cause starts the next one.
        t = end;
    }
    return text;
}

} // namespace roster
