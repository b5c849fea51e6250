// SPDX-License-Identifier: MIT
#include "roster/roster.h"

#include <cmath>

namespace roster {
namespace {

// Each interval's agents working and on break, then over and under against the requirement.
void Measure(const Requirement &r, Roster &roster) {
    const Model &m = roster.model;
    // The cover is rebuilt here, but the totals below are added to what the roster holds, so this
    // expects a fresh Roster and one call.
    roster.cover.assign(r.rows.size(), {});
    for (std::size_t t = 0; t < r.rows.size(); ++t)
        roster.cover[t].coverable = false;
    // Looks at every candidate placement, not just those chosen: an interval is coverable if some
    // shift could work there, even when nobody does.
    for (std::size_t k = 0; k < m.placements.size(); ++k)
        for (const Span &s : m.work[k])
            for (int t = s.first; t < s.end; ++t)
                roster.cover[static_cast<std::size_t>(t)].coverable = true;
    // Spans are half-open, so the interval at `end` is not counted.
    for (const RosterLine &line : roster.lines) {
        const auto k = static_cast<std::size_t>(line.placement);
        for (const Span &s : m.work[k])
            for (int t = s.first; t < s.end; ++t)
                roster.cover[static_cast<std::size_t>(t)].working += line.agents;
        for (int t = m.onBreak[k].first; t < m.onBreak[k].end; ++t)
            roster.cover[static_cast<std::size_t>(t)].onBreak += line.agents;
        const ShiftType &s = roster.types[static_cast<std::size_t>(m.placements[k].type)];
        // Three agents on a type with 7.5 paid hours at 20 per hour add 22.5 hours and 450 of
        // cost.
        roster.paidHours += line.agents * s.PaidHours();
        roster.paidCost += line.agents * s.PaidHours() * s.costPerHour;
        roster.agents += line.agents;
    }
    const double hours = r.intervalMinutes / 60.0;
    for (std::size_t t = 0; t < r.rows.size(); ++t) {
        IntervalCover &c = roster.cover[t];
        c.required = r.rows[t].agents;
        // At most one of the two is above 0: 7.5 required with 7 working gives under 0.5 and over
        // 0.
        c.over = std::max(0.0, c.working - c.required);
        c.under = std::max(0.0, c.required - c.working);
        roster.requiredHours += c.required * hours;
        if (c.under > 0) ++roster.intervalsUnder;
        // An interval that needs nobody has under 0, so it is not counted here even if no shift
        // reaches it.
        if (c.under > 0 && !c.coverable) ++roster.intervalsUncoverable;
    }
}

} // namespace

double Roster::Gap() const {
    // The test for 0 also guards the division below. An objective of 100 with a bound of 98.5
    // gives 0.015.
    if (status == SolveStatus::Optimal || objectiveValue == 0) return 0;
    return (objectiveValue - bound) / std::abs(objectiveValue);
}

double Roster::Efficiency() const {
    // Goes above 1 when fewer hours are paid than required, as in a roster that leaves intervals
    // under.
    return paidHours > 0 ? requiredHours / paidHours : 0;
}

Roster PlanRoster(const Requirement &requirement, const std::vector<ShiftType> &types,
                  const std::string &shiftsSource, const SolveOptions &options,
                  std::optional<Weekday> firstWeekday) {
    Roster roster;
    roster.model = BuildModel(requirement, types, shiftsSource, firstWeekday);
    roster.types = types;
    roster.objective = options.objective;
    std::vector<double> required;
    for (const RequirementRow &row : requirement.rows)
        required.push_back(row.agents);
    const Solution s = Solve(roster.model, types, required, options);
    roster.status = s.status;
    roster.objectiveValue = s.objective;
    roster.bound = s.bound;
    roster.countsShort = s.countsShort;
    // The solver's counts are doubles, so 2.9999 becomes 3 and 0.0001 is dropped. Anything above
    // 0.5 rounds to at least 1, which keeps empty lines out; going by k keeps the model's order.
    for (std::size_t k = 0; k < s.agents.size(); ++k)
        if (s.agents[k] > 0.5)
            roster.lines.push_back(
                {static_cast<int>(k), static_cast<int>(std::lround(s.agents[k]))});
    // Comes last because it reads the model, types and lines set above. Without lines, the whole
    // requirement shows as under.
    Measure(requirement, roster);
    return roster;
}

} // namespace roster
