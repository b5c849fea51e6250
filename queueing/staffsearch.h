// SPDX-License-Identifier: MIT
// The search for the least staff that meets a set of goals (staffing.cpp), open to the tests
// and the benchmark, which count its evaluations.
//
// The search (search.h) needs a good guess of where the goals turn from unmet to met. The first
// comes from square-root staffing, n = a + β sqrt(a): the Halfin-Whitt approximation of
// Erlang C, and Garnett, Mandelbaum and Reiman's of Erlang A. Each evaluation then measures
// every goal's margin at its staff, on a scale where margins fall about linearly as agents are
// added (logarithms of the shares left over), and the next guess is where the margins of the
// last two evaluations cross 0 (from one evaluation: along the approximation's slope).
#pragma once

#include "queue.h"
#include "queueing/queueing.h"
#include "search.h"

#include <array>
#include <cmath>

namespace queueing::detail {

inline constexpr double kMostAgents = 1e9;

// The goals' margins at one staff: <= 0 where met; NaN where the goal sets nothing. In order:
// the service level (log-odds of its shortfall), the mean wait of the answered, the share that
// hangs up, the occupancy (logarithms of their excess).
using Margins = std::array<double, 4>;
inline constexpr std::size_t kOccupancy = 3;

// The goals on the margins' scale, worked out once for a search: the service level's goal as
// log-odds, the caps as logarithms; NaN where a goal sets nothing.
struct GoalScale {
    explicit GoalScale(const Goals &goals) noexcept;
    Margins goal;
};

Margins marginsOf(double serviceLevel, double asa, double abandon, double occupancy,
                  const GoalScale &scale) noexcept;

// Square-root staffing: the margins of a Erlangs' load at n agents, by the approximations.
// With redials, turn() raises a by the callers who hang up and call again; lines are left out.
struct SquareRoot {
    double a, handle, patience, answer;
    Goals goals;
    double redialShare = 0;
    Margins slopes{}; // each goal's approximate margin per agent where it crosses 0 (turn())
    GoalScale scale{goals};

    double margin(double n, std::size_t goal) const noexcept;
    double abandonAt(double n) const noexcept; // the share that hangs up
    double cross(std::size_t goal, double &slope) const noexcept;
    // Where the approximate margins all cross 0 at the load a.
    double turnAtLoad() noexcept;
    // The first guess: turnAtLoad() at the load with its redials.
    double turn() noexcept;

private:
    // Garnett-Mandelbaum-Reiman at n agents (finite patience): β̂, the chance to wait, the mean
    // queue over sqrt(n r) given a wait, and the share that hangs up.
    struct Impatient {
        double b, wait, queued, abandon;
    };
    Impatient impatientAt(double n) const noexcept;
};

// The guess after each evaluation: per goal, where its margin crosses 0 on a line, the largest
// of these. The line runs through the last two evaluations (or from the only one along the
// approximation's slope); where that leaves the bracket, through its ends, the end kept twice
// in a row weighed half (the Illinois rule, so that a curved margin does not pin one end).
class Guess {
public:
    explicit Guess(const SquareRoot &approx) noexcept
        : approx_(approx) {}
    double after(double n, const Margins &m, bool pass) noexcept;

private:
    struct Seen {
        bool known = false;
        double n = 0;
        Margins m{};
    };
    double cross(const Seen &a, const Seen &b) const noexcept;

    const SquareRoot &approx_;
    Seen last_, fail_, pass_;
    int kept_ = 0; // how many times in a row the same end of the bracket moved
    bool lastPass_ = false;
};

// The least staff on the lattice of `step` (1 or 0.01 agent) for which measure(n, margins)
// returns true; measure also fills the margins at n. 0 for no load; +infinity when no staff
// up to kMostAgents passes.
template <class Measure>
double leastStaff(double a, double handle, double patience, const Goals &goals, StaffStep step,
                  Measure measure, double redialShare = 0) noexcept {
    if (a == 0) return 0;
    const double unit = step == StaffStep::Whole ? 1 : 100; // lattice points per agent
    SquareRoot approx{a, handle, patience, goals.answerSeconds, goals, redialShare};
    const double start = approx.turn();
    Guess guess(approx);
    // Counted in lattice points so that each candidate is the double nearest its decimal.
    const auto probe = [&](double k) {
        const double n = k / unit;
        Margins m{};
        bool pass = measure(n, m);
        // No agents answer no call: they meet only goals that one agent meets too (an
        // occupancy cap of 0 is not met by idling).
        if (pass && n == 0) {
            Margins one{};
            pass = measure(1.0, one);
        }
        return Probe{pass, guess.after(n, m, pass) * unit};
    };
    const double stride = std::ceil(std::sqrt(a) / 4 * unit);
    const double least = leastPassing(start * unit, kMostAgents * unit, stride, probe);
    // No agents can meet goals that a few agents miss, the one break in the order the search
    // relies on: idle agents are never busy, so they meet an occupancy cap (they answer no call,
    // so they meet no other goal). Where that cap is the only goal, an answer of an agent or
    // less is checked against none.
    const bool capAlone =
        !(goals.serviceLevel > 0) && goals.maxAsa == kInf && goals.maxAbandon >= 1;
    if (capAlone && least > 0 && least <= unit && probe(0).pass) return 0;
    return least / unit;
}

// LeastStaff's search (no domain check), with every ErlangA evaluation reported to observe()
// (the tests and the benchmark count them).
template <class Observe>
double leastStaffA(double callsPerHour, double handle, double patience, const Goals &goals,
                   StaffStep step, Observe observe) noexcept {
    const double a = callsPerHour * handle / 3600;
    const bool stableOnly = patience == kInf; // Erlang C: the queue must drain
    const GoalScale scale(goals);
    const auto measure = [&](double n, Margins &margins) {
        observe();
        const Measures m = erlangAMeasures(n, callsPerHour, handle, patience, goals.answerSeconds);
        margins = marginsOf(m.serviceLevel, m.asa, m.probAbandon, m.occupancy, scale);
        return !(stableOnly && n <= a) && MeetsGoals(m, goals);
    };
    return leastStaff(a, handle, patience, goals, step, measure);
}

// LeastStaffX's search (no domain check), with every ErlangX evaluation reported to observe().
template <class Observe>
double leastStaffX(double callsPerHour, double handle, double patience, const Goals &goals,
                   StaffStep step, double lines, double redialShare, bool blockedRedial,
                   ServiceLevelOf of, Observe observe) noexcept {
    const double a = callsPerHour * handle / 3600;
    // Without patience nor lines the queue must drain (no call is lost, none redials).
    const bool stableOnly = patience == kInf && lines == kInf;
    const GoalScale scale(goals);
    const auto measure = [&](double n, Margins &margins) {
        observe();
        const XMeasures m = erlangXMeasures(n, callsPerHour, handle, patience, goals.answerSeconds,
                                            lines, redialShare, blockedRedial);
        margins = marginsOf(ServiceLevel(m, of), m.measures.asa, m.measures.probAbandon,
                            m.measures.occupancy, scale);
        return !(stableOnly && n <= a) && MeetsGoals(m, goals, of);
    };
    return leastStaff(a, handle, patience, goals, step, measure, redialShare);
}

} // namespace queueing::detail
