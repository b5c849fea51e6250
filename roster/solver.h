// SPDX-License-Identifier: MIT
// The roster as a mixed-integer model, solved by COIN-OR CBC.
//
// Variables: x_p >= 0, whole, for every placement p (a shift type's start on a day with its
// break placed; model.h), the agents working it. Each interval t that a placement works and
// that needs agents gets a covering row:
//   cost:  sum of x_p over the placements working at t >= ceil(required_t)
//   fit:   sum of x_p - over_t + under_t = required_t, over_t, under_t >= 0 and real
// Each shift type with a min_count or max_count gets, per day, min <= sum of its x_p <= max.
// Objective: cost, the paid cost sum of x_p * paid hours * cost per hour; fit, the weighted
// agent-hours under and over the requirement.
//
// Breaks are explicit: one variable per break placement. A day without breaks has columns of
// consecutive ones (each shift works consecutive intervals), a totally unimodular matrix, so
// its linear relaxation has whole-number optima; the tests use that.
//
// Where the counts' maxima leave the covering rows without a solution, the cost objective is
// solved in two stages: first the least total of agent-intervals short (under_t in the rows),
// then the least cost with no more short than that.
//
// CBC runs on one thread with fixed seeds, so that one input gives one roster on every run.
#pragma once

#include "roster/model.h"

#include <string>
#include <vector>

namespace roster {

enum class Objective { Cost, Fit };

struct SolveOptions {
    Objective objective = Objective::Cost;
    double underWeight = 1;       // fit: per agent-hour short of the requirement
    double overWeight = 1;        // fit: per agent-hour above it
    double timeLimitSeconds = 60; // the search stops here with the best roster found
    bool relaxed = false;         // solve the linear relaxation: agents as real numbers
    int maxSolutions = -1;        // stop at this many rosters found; -1: no limit
};

enum class SolveStatus {
    Optimal,    // proven optimal
    Stopped,    // stopped at the time or node limit with a roster; the gap says how good
    NoSolution, // stopped at the time limit before any roster was found
    Failed,     // the solver gave up without a roster (numerical trouble)
};

struct Solution {
    SolveStatus status = SolveStatus::NoSolution;
    std::vector<double> agents; // per placement; whole numbers unless relaxed
    double objective = 0;       // the roster's objective value
    double bound = 0;           // proven lower bound on the optimum
    bool countsShort = false;   // the counts' maxima left intervals short (cost objective)
};

// Solves the model for the shift types it was built from. `required` holds each interval's
// real requirement (the fit objective measures under and over against it); the cost objective
// covers Model::need where a placement works. Never throws for the model's contents; a
// solver failure (numerical trouble) is reported as Failed.
Solution Solve(const Model &model, const std::vector<ShiftType> &types,
               const std::vector<double> &required, const SolveOptions &options);

// "2.10.8": the CBC library's version.
std::string SolverVersion();

} // namespace roster
