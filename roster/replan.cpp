// SPDX-License-Identifier: MIT
#include "roster/replan.h"

#include <algorithm>

namespace roster {
namespace {

// Measures a finished roster interval by interval with Erlang A and sums the results per day and
// over all days. ReplanRoster walks the rows once, adding each share times its calls to running
// totals, and Close turns the totals into percentages when a day ends. There must be at least one
// row, rows of a day must be adjacent, and roster.cover needs an entry for each row.
void Close(DayService &day, double answered, double abandoned) {
    day.serviceLevelPercent = day.calls > 0 ? 100 * answered / day.calls : 100;
    day.abandonedPercent = day.calls > 0 ? 100 * abandoned / day.calls : 0;
}

} // namespace

Replan ReplanRoster(const Requirement &r, const Roster &roster, const ReplanOptions &o) {
    Replan out;
    const double hoursPerInterval = r.intervalMinutes / 60.0;
    // Shrinkage of 22.5 gives 0.775, so 8 agents working count as 6.2.
    const double onCalls = 1 - o.shrinkagePercent / 100;
    double dayAnswered = 0, dayAbandoned = 0, allAnswered = 0, allAbandoned = 0;
    out.whole.day = DayOf(r.rows.front().minute);
    for (std::size_t t = 0; t < r.rows.size(); ++t) {
        const RequirementRow &row = r.rows[t];
        IntervalService s;
        s.agentsOnCalls = roster.cover[t].working * onCalls;
        // Takes calls per hour: 30 calls in 15 minutes are 120.
        const queueing::Measures m = queueing::ErlangA(
            s.agentsOnCalls, row.calls / hoursPerInterval, std::max(row.ahtSeconds, 1.0),
            o.patienceSeconds, o.goals.answerSeconds);
        s.serviceLevelPercent = 100 * m.serviceLevel;
        s.asaSeconds = m.asa;
        s.abandonedPercent = 100 * m.probAbandon;
        s.occupancyPercent = 100 * m.occupancy;
        s.meetsGoals = row.calls == 0 || queueing::MeetsGoals(m, o.goals);
        if (!s.meetsGoals) ++out.intervalsBelowGoal;
        out.intervals.push_back(s);

        const std::int64_t day = DayOf(row.minute);
        if (out.days.empty() || out.days.back().day != day) {
            if (!out.days.empty()) Close(out.days.back(), dayAnswered, dayAbandoned);
            out.days.push_back({day});
            dayAnswered = dayAbandoned = 0;
        }
        out.days.back().calls += row.calls;
        out.whole.calls += row.calls;
        // Weighted by calls: 10 calls at 0.5 and 90 at 1 make 95 percent, not 75.
        dayAnswered += row.calls * m.serviceLevel;
        dayAbandoned += row.calls * m.probAbandon;
        allAnswered += row.calls * m.serviceLevel;
        allAbandoned += row.calls * m.probAbandon;
    }
    Close(out.days.back(), dayAnswered, dayAbandoned);
    Close(out.whole, allAnswered, allAbandoned);
    return out;
}

} // namespace roster
