// SPDX-License-Identifier: MIT
// A roster made from a requirement and shift types: the shifts worked, and what they give
// each interval.
#pragma once

#include "roster/model.h"
#include "roster/requirement.h"
#include "roster/shifts.h"
#include "roster/solver.h"

#include <optional>
#include <string>
#include <vector>

namespace roster {

struct RosterLine {
    int placement = 0; // index into Model::placements
    int agents = 0;    // agents who work it, above 0
};

struct IntervalCover {
    double required = 0;
    int working = 0;       // agents on a shift and not on their break
    int onBreak = 0;       // agents on their break
    double over = 0;       // working above the requirement
    double under = 0;      // working below it
    bool coverable = true; // some placement works here; false: no shift type reaches it
};

struct Roster {
    Model model;
    std::vector<ShiftType> types;
    Objective objective = Objective::Cost;
    SolveStatus status = SolveStatus::NoSolution;
    double objectiveValue = 0;        // paid cost, or the weighted agent-hours under and over
    double bound = 0;                 // the solver's proven lower bound on the optimum
    bool countsShort = false;         // max_count left intervals under (cost objective)
    std::vector<RosterLine> lines;    // in the model's order: by day, shift type, start, break
    std::vector<IntervalCover> cover; // one per requirement row

    double paidHours = 0;         // of every agent on the roster, breaks excluded
    double paidCost = 0;          // paid hours times each shift type's cost per hour
    double requiredHours = 0;     // agent-hours of the requirement
    int agents = 0;               // shifts on the roster
    int intervalsUnder = 0;       // intervals with fewer agents working than required
    int intervalsUncoverable = 0; // ... of which no shift type can work (and need agents)

    // How far the roster may be from the optimum: (objective - bound) / objective; 0 when
    // proven optimal or the objective is 0.
    double Gap() const;
    // Agent-hours required over paid hours; 0 for a roster of no shifts.
    double Efficiency() const;
};

// Builds the candidates (BuildModel, which may throw plan::InputError), solves them and
// measures the roster against the requirement. With the cost objective every interval that a
// shift type can work is covered, unless the counts' maxima forbid it (countsShort); intervals
// no shift type works are counted as uncoverable and the rest is planned. Status NoSolution or
// Failed leaves no lines.
Roster PlanRoster(const Requirement &requirement, const std::vector<ShiftType> &types,
                  const std::string &shiftsSource, const SolveOptions &options,
                  std::optional<Weekday> firstWeekday = std::nullopt);

} // namespace roster
