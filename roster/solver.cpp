// SPDX-License-Identifier: MIT
#include "roster/solver.h"

#include "fpguard/fpguard.h"

#include <Cbc_C_Interface.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace roster {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// What one solver run minimises, and under which rows.
enum class Stage {
    Cover,         // least cost, every interval that needs agents covered
    LeastShort,    // least agent-intervals short, covering rows with under_t
    CostWithShort, // least cost with no more agent-intervals short than a bound
    Fit,           // least weighted agent-hours under and over
};

// A linear model stored by columns, as CBC loads it.
struct Lp {
    std::vector<CoinBigIndex> starts{0};
    std::vector<int> rows;
    std::vector<double> values;
    std::vector<double> colLower, colUpper, objective;
    std::vector<int> integers;
    std::vector<double> rowLower, rowUpper;

    void AddColumn(double upper, double cost, bool integer,
                   const std::vector<std::pair<int, double>> &entries) {
        if (integer) integers.push_back(static_cast<int>(colLower.size()));
        colLower.push_back(0);
        colUpper.push_back(upper);
        objective.push_back(cost);
        for (const auto &[row, value] : entries) {
            rows.push_back(row);
            values.push_back(value);
        }
        starts.push_back(static_cast<CoinBigIndex>(rows.size()));
    }
    int AddRow(double lower, double upper) {
        rowLower.push_back(lower);
        rowUpper.push_back(upper);
        return static_cast<int>(rowLower.size()) - 1;
    }
};

struct Run {
    SolveStatus status = SolveStatus::NoSolution;
    bool infeasible = false;
    std::vector<double> values; // every column
    double objective = 0;
    double bound = 0;
};

// The model of one stage. Placements are the first columns, in the model's order; then the
// slack columns of the covering rows.
Lp Build(const Model &m, const std::vector<ShiftType> &types, const std::vector<double> &required,
         const SolveOptions &o, Stage stage, double shortBudget) {
    Lp lp;
    const bool fit = stage == Stage::Fit;
    std::vector<bool> worked(static_cast<std::size_t>(m.intervals), false);
    for (const auto &spans : m.work)
        for (const Span &s : spans)
            std::fill(worked.begin() + s.first, worked.begin() + s.end, true);
    std::vector<int> rowOf(static_cast<std::size_t>(m.intervals), -1);
    for (int t = 0; t < m.intervals; ++t) {
        const auto i = static_cast<std::size_t>(t);
        if (!worked[i] || (!fit && m.need[i] == 0)) continue;
        rowOf[i] = fit ? lp.AddRow(required[i], required[i]) : lp.AddRow(m.need[i], kInfinity);
    }
    // One counts row per day and shift type with a minimum or maximum.
    std::map<std::pair<int, int>, int> countRow;
    // The day before the requirement's first day has no minimum: its own needs are unknown.
    const auto least = [&m, &types](const Placement &p) {
        return p.day >= m.firstHorizonDay
                   ? types[static_cast<std::size_t>(p.type)].minCount.value_or(0)
                   : 0;
    };
    for (const Placement &p : m.placements) {
        const ShiftType &s = types[static_cast<std::size_t>(p.type)];
        if ((least(p) > 0 || s.maxCount) && !countRow.count({p.day, p.type}))
            countRow[{p.day, p.type}] = lp.AddRow(least(p), s.maxCount ? *s.maxCount : kInfinity);
    }
    const int budgetRow = stage == Stage::CostWithShort ? lp.AddRow(-kInfinity, shortBudget) : -1;

    std::vector<std::pair<int, double>> entries;
    for (std::size_t k = 0; k < m.placements.size(); ++k) {
        const Placement &p = m.placements[k];
        const ShiftType &s = types[static_cast<std::size_t>(p.type)];
        entries.clear();
        // No optimum works a placement with more agents than any of its intervals needs,
        // beyond what its shift type's minimum asks: a bound that keeps the search small.
        int most = least(p);
        for (const Span &span : m.work[k])
            for (int t = span.first; t < span.end; ++t) {
                most = std::max(most, m.need[static_cast<std::size_t>(t)]);
                if (rowOf[static_cast<std::size_t>(t)] >= 0)
                    entries.emplace_back(rowOf[static_cast<std::size_t>(t)], 1.0);
            }
        if (s.maxCount) most = std::min(most, *s.maxCount);
        if (const auto row = countRow.find({p.day, p.type}); row != countRow.end())
            entries.emplace_back(row->second, 1.0);
        const bool costed = stage == Stage::Cover || stage == Stage::CostWithShort;
        lp.AddColumn(most, costed ? s.PaidHours() * s.costPerHour : 0, !o.relaxed, entries);
    }
    if (stage == Stage::Cover) return lp;
    const double hours = m.intervalMinutes / 60.0;
    for (std::size_t t = 0; t < rowOf.size(); ++t) {
        if (rowOf[t] < 0) continue;
        if (fit) {
            lp.AddColumn(kInfinity, o.underWeight * hours, false, {{rowOf[t], 1.0}});
            lp.AddColumn(kInfinity, o.overWeight * hours, false, {{rowOf[t], -1.0}});
        } else if (stage == Stage::LeastShort) {
            lp.AddColumn(kInfinity, 1, false, {{rowOf[t], 1.0}});
        } else {
            lp.AddColumn(kInfinity, 0, false, {{rowOf[t], 1.0}, {budgetRow, 1.0}});
        }
    }
    return lp;
}

Run RunCbc(const Lp &lp, const SolveOptions &o, double seconds) {
    Run run;
    const int columns = static_cast<int>(lp.colLower.size());
    if (columns == 0) { // no shift type works within the intervals: the empty roster
        run.status = SolveStatus::Optimal;
        return run;
    }
    const std::unique_ptr<Cbc_Model, decltype(&Cbc_deleteModel)> model(Cbc_newModel(),
                                                                       &Cbc_deleteModel);
    Cbc_Model *m = model.get();
    Cbc_loadProblem(m, columns, static_cast<int>(lp.rowLower.size()), lp.starts.data(),
                    lp.rows.data(), lp.values.data(), lp.colLower.data(), lp.colUpper.data(),
                    lp.objective.data(), lp.rowLower.data(), lp.rowUpper.data());
    for (const int column : lp.integers)
        Cbc_setInteger(m, column);
    Cbc_setLogLevel(m, 0);
    // No threads of CBC's own (its 1 already starts one): the search runs on the caller's.
    Cbc_setParameter(m, "threads", "0");
    Cbc_setParameter(m, "randomSeed", "20261217");
    Cbc_setParameter(m, "randomCbcSeed", "20261217");
    // The time limit is the user's: seconds on the clock, not of the processor.
    Cbc_setParameter(m, "timeMode", "elapsed");
    Cbc_setMaximumSeconds(m, seconds);
    if (o.maxSolutions >= 0) Cbc_setMaximumSolutions(m, o.maxSolutions);
    {
        // The solver raises flags of its own on the way (overflow, inexact).
        const fpguard::FlagGuard guard;
        Cbc_solve(m);
    }
    run.infeasible = Cbc_isProvenInfeasible(m) != 0;
    const double *best = o.relaxed ? Cbc_getColSolution(m) : Cbc_bestSolution(m);
    const bool proven = Cbc_isProvenOptimal(m) != 0;
    if (best == nullptr || run.infeasible || Cbc_isAbandoned(m) != 0 || (o.relaxed && !proven)) {
        const bool timedOut = Cbc_isSecondsLimitReached(m) != 0 && Cbc_isAbandoned(m) == 0;
        run.status = timedOut ? SolveStatus::NoSolution : SolveStatus::Failed;
        return run;
    }
    run.values.assign(best, best + columns);
    if (!o.relaxed)
        for (const int column : lp.integers)
            run.values[static_cast<std::size_t>(column)] =
                std::round(run.values[static_cast<std::size_t>(column)]);
    for (int k = 0; k < columns; ++k)
        run.objective +=
            lp.objective[static_cast<std::size_t>(k)] * run.values[static_cast<std::size_t>(k)];
    run.bound = proven ? run.objective : std::min(run.objective, Cbc_getBestPossibleObjValue(m));
    // A search stopped where its bound has reached the roster has proven it all the same.
    const bool closed = run.objective - run.bound <= 1e-9 * std::max(1.0, std::abs(run.objective));
    run.status = proven || closed ? SolveStatus::Optimal : SolveStatus::Stopped;
    return run;
}

Solution Result(const Run &run, std::size_t placements) {
    Solution s;
    s.status = run.status;
    if (s.status == SolveStatus::NoSolution || s.status == SolveStatus::Failed) return s;
    s.agents.assign(run.values.begin(),
                    run.values.begin() + static_cast<std::ptrdiff_t>(placements));
    s.objective = run.objective;
    s.bound = run.bound;
    return s;
}

} // namespace

Solution Solve(const Model &m, const std::vector<ShiftType> &types,
               const std::vector<double> &required, const SolveOptions &o) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    const auto left = [&] {
        const std::chrono::duration<double> spent = Clock::now() - began;
        // The second stage gets a moment even when the first used the whole limit.
        return std::max(o.timeLimitSeconds - spent.count(), std::min(o.timeLimitSeconds, 1.0));
    };
    const std::size_t n = m.placements.size();
    if (o.objective == Objective::Fit)
        return Result(RunCbc(Build(m, types, required, o, Stage::Fit, 0), o, o.timeLimitSeconds),
                      n);
    const Run cover = RunCbc(Build(m, types, required, o, Stage::Cover, 0), o, o.timeLimitSeconds);
    if (!cover.infeasible) return Result(cover, n);

    // Only the counts' maxima can leave a covering row without a solution: each placement's
    // bound admits the need of every interval it works.
    const Run least = RunCbc(Build(m, types, required, o, Stage::LeastShort, 0), o, left());
    if (least.status == SolveStatus::NoSolution || least.status == SolveStatus::Failed)
        return Result(least, n);
    Run cost = RunCbc(
        Build(m, types, required, o, Stage::CostWithShort, std::round(least.objective)), o, left());
    if (least.status == SolveStatus::Stopped && cost.status == SolveStatus::Optimal)
        cost.status = SolveStatus::Stopped; // the shortfall itself is not proven least
    Solution s = Result(cost, n);
    s.countsShort = true;
    return s;
}

std::string SolverVersion() {
    return Cbc_getVersion();
}

} // namespace roster
