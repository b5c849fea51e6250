// SPDX-License-Identifier: MIT
// Queueing formulas in double precision: Erlang B and Erlang C for a real number of servers,
// Erlang A (callers who hang up) and the least staff that meets a set of goals.
//
// These are independent of the single-precision traffic formulas of trf1 and never change
// their results. Every function is noexcept, leaves the caller's floating-point exception
// flags exactly as they were, and returns NaN for an input outside its domain (a negative
// value or a NaN). Series are summed from their largest term with a common logarithmic scale,
// so no intermediate overflows, also in overload with long patience. Results are accurate to
// about 1e-12 relative (probabilities below about 1e-300 come out as 0).
//
// A real number of servers n uses the continuous extension of the Poisson terms a^k / k!
// through the incomplete gamma function: B(n, a) = a^n e^-a / Γ(n + 1, a). Whole numbers give
// the classic values, and every measure moves smoothly between them.
#pragma once

#include <limits>

namespace queueing {

// Erlang B blocking probability for servers >= 0 and traffic >= 0 Erlangs. 1 for 0 servers,
// 0 for no traffic on servers > 0. +infinity traffic gives 1 and +infinity servers give 0
// (both infinite: NaN).
double ErlangB(double servers, double traffic) noexcept;

// Erlang C probability of waiting for servers >= 0 and traffic >= 0 Erlangs (every caller
// waits until answered). 1 when traffic >= servers (the queue grows without bound).
double ErlangC(double servers, double traffic) noexcept;

struct Measures {
    double probWait;     // share of offered calls that wait at all
    double probAbandon;  // share of offered calls that hang up before an answer
    double serviceLevel; // share of OFFERED calls answered within answerSeconds
    double asa;          // mean wait of ANSWERED calls, seconds
    double occupancy;    // share of the agents' time spent on calls
};

// M/M/n+M (Erlang A): Poisson arrivals at callsPerHour, exponential handle times with mean
// handleSeconds (> 0), exponential patience with mean patienceSeconds, first come first served,
// agents >= 0 (real: the continuous extension above).
//
// Definitions, as a contact centre's switch reports them:
// - serviceLevel counts abandoned calls in its denominator: calls answered within
//   answerSeconds (>= 0; +infinity allowed) over all offered calls;
// - asa averages the wait over answered calls only (calls answered at once count with 0);
// - occupancy is carried traffic over agents: offered traffic x (1 - probAbandon) / agents.
//
// Limits: infinite patience gives Erlang C (probAbandon 0); there, traffic >= agents gives
// probWait 1, probAbandon 0, serviceLevel 0, asa +infinity and occupancy 1. Patience 0 gives
// Erlang B (a caller who finds every agent busy hangs up at once: probWait = probAbandon = B,
// asa 0). Patience equal to the handle time gives the M/M/infinity (Poisson) values. No calls
// give {0, 0, 1, 0, 0}; no agents with calls give {1, 1, 0, +infinity, 0} (no call is
// answered). With finite patience every figure is finite for any load.
//
// Cost: a few microseconds for ordinary sizes. Near full load with patience of many handle
// times it grows like the square root of x = traffic x patience / handle time (about 25k
// terms at x = 2 x 10^6), within the stated accuracy up to x = 10^11. Patience for which x or
// agents x patience / handle time exceeds 10^15 counts as infinite (Erlang C).
Measures ErlangA(double agents, double callsPerHour, double handleSeconds, double patienceSeconds,
                 double answerSeconds) noexcept;

// Staffing goals. The defaults impose nothing; set the ones that apply.
struct Goals {
    double serviceLevel = 0;  // least share of offered calls answered within answerSeconds
    double answerSeconds = 0; // seconds
    double maxAsa =
        std::numeric_limits<double>::infinity(); // most mean wait of answered calls, seconds
    double maxAbandon = 1;                       // most share of offered calls that hang up
    double maxOccupancy = 1;                     // most carried traffic over agents
};

// True when m meets every goal (service level at or above, the others at or below).
bool MeetsGoals(const Measures &m, const Goals &goals) noexcept;

enum class StaffStep { Whole, Hundredth };

// Least staff (a whole number, or a multiple of 0.01 agent) whose ErlangA measures meet every
// goal, for callsPerHour >= 0, handleSeconds > 0 and patienceSeconds >= 0 (+infinity: Erlang C,
// where the staff must also exceed the traffic so that the queue is stable). The search
// assumes, as holds for this model, that service level rises and the other measures fall as
// staff is added. 0 for no calls; +infinity when no staff up to 1e9 agents meets the goals
// (an occupancy cap of 0, say). A goal of 0 abandoned or a service level of 1 is met where the
// share left over falls below the doubles' range. NaN for a bad input or a goal
// outside its domain (service level or shares outside [0, 1], negative times).
double LeastStaff(double callsPerHour, double handleSeconds, double patienceSeconds,
                  const Goals &goals, StaffStep step) noexcept;

struct XMeasures {
    Measures measures;           // as ErlangA's, over the calls that get a line
    double probBlock;            // share of all calls that find every line busy
    double callsPerHour;         // calls arriving per hour, redials included
    double serviceLevelAnswered; // calls answered within answerSeconds over calls answered
    double serviceLevelVirtual;  // calls with a line whose virtual wait ends within answerSeconds
    double asaVirtual;           // mean virtual wait of the calls that get a line, seconds
};

enum class ServiceLevelOf { Offered, Answered, Virtual };

bool MeetsGoals(const XMeasures &m, const Goals &goals, ServiceLevelOf of) noexcept;

double LeastStaffX(double callsPerHour, double handleSeconds, double patienceSeconds,
                   const Goals &goals, StaffStep step, double lines, double redialShare,
                   bool blockedRedial, ServiceLevelOf of) noexcept;

XMeasures ErlangX(double agents, double callsPerHour, double handleSeconds, double patienceSeconds,
                  double answerSeconds, double lines, double redialShare,
                  bool blockedRedial) noexcept;

double LeastLines(double agents, double callsPerHour, double handleSeconds, double patienceSeconds,
                  double maxBlock, double redialShare, bool blockedRedial) noexcept;

} // namespace queueing
