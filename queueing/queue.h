// SPDX-License-Identifier: MIT
// The M/M/n/N+M queue inside the library: the sums over its waiting states, the service-level
// sums, and the measures they make. ErlangA is this queue without a line limit; ErlangX adds
// the limit and the redials.
#pragma once

#include "detail.h"
#include "queueing/queueing.h"

namespace queueing::detail {

// One queue at one rate of arrivals. The lines, when finite, are already at least the agents.
struct Queue {
    double agents;   // > 0 (agents beyond the lines are left out before)
    double traffic;  // offered Erlangs, > 0
    double handle;   // seconds, finite > 0
    double patience; // seconds, >= 0, +infinity: callers wait until answered
    double places;   // waiting places: lines - agents rounded down (whole >= 0), +infinity
};

// The waiting states j = 0 .. places - 1 of a queue with finite patience (θ = 1/patience,
// s = agents x patience/handle, x = traffic x patience/handle), their weights
// t_j = q(s + j; x) / q(s; x) relative to the state "every agent busy, nobody waiting" (t_0 = 1),
// q(k; x) = x^k e^-x / Γ(k + 1). The sums are relative to the largest of these terms, the
// anchor, whose weight is e^logScale.
struct QueueSums {
    double logScale = 0;       // ln t at the anchor
    double logPeak = 0;        // ln q(s + j; x) at the anchor
    double jAnchor = 0;        // its index
    bool atLow = false;        // the anchor is j = 0
    double total = 0;          // sum t_j: calls that wait
    double abandon = 0;        // sum t_j (j + 1) / (s + j + 1): ... and hang up
    double answered = 0;       // sum t_j s / (s + j + 1): ... and are answered
    double wait = 0;           // sum t_j s / (s + j + 1) x sum 1 / (s + i), i = 1 .. j + 1
    double virtualWait = 0;    // sum t_j x sum 1 / (s + i), i = 0 .. j
    double logBlocked = -kInf; // ln t_places relative to the anchor (the full state)
    bool ok = true;
};

QueueSums queueSums(double s, double x, double places) noexcept;

// The calls that wait and whose wait ends within the answer time, relative to the anchor:
// answered (answered within it) and patient (those whose wait, were they patient, would).
// NaN when they cannot be taken (a line limit that binds a queue too long to sum).
struct WithinSums {
    double answered = 0;
    double patient = 0;
};

// A share taken as a difference is kept while it is at least this part of what it is taken
// from (at most 6 bits lost); below, it is summed directly.
inline constexpr double kClose = 0x1p-6;

// W = answerSeconds / patience (>= 0, +infinity allowed); lowRel, the weight of the calls
// answered at once relative to the anchor, judges whether a difference keeps its digits.
// patientToo: also the virtual sum (else left 0).
WithinSums withinSums(const QueueSums &q, double s, double x, double places, double W,
                      double lowRel, bool patientToo) noexcept;

// The waiting calls within W without a line limit, as an integral over the offered wait
// (answered: extra 1, weighed by the chance to outlast it; virtual: extra 0), relative to the
// anchor of q; with a limit, a bound from above.
Scaled withinIntegral(const QueueSums &q, double s, double x, double W, double extra) noexcept;

// Within sums of a line limit that binds: the waiting states summed one by one (binding.cpp).
WithinSums boundWithinSums(const QueueSums &q, double s, double x, double places, double W,
                           double lowRel, bool patientToo) noexcept;

// Without patience and with places waiting places: sum over j < places of ρ^j P(N > j), N
// Poisson with the given mean (the agents' completions within the answer time), relative to
// the largest ρ^j; total is the sum of those ρ^j.
Scaled geometricWithin(double logRho, double places, double mean, double total,
                       double lowRel) noexcept;

// Which service levels a caller wants: none (blocking and abandoning feed the redials), those
// of answered calls (ErlangA's), or the virtual one too. Those left out come out 0 and save
// their sums.
enum class Levels { None, Answered, All };

// Every measure of the queue, probBlock included and callsPerHour left to the caller.
XMeasures queueMeasures(const Queue &queue, double answerSeconds, Levels levels) noexcept;

// ErlangA and ErlangX on inputs in their domain, without the flag guard: for the library's own
// searches, which hold one guard around all their evaluations.
Measures erlangAMeasures(double agents, double callsPerHour, double handleSeconds,
                         double patienceSeconds, double answerSeconds) noexcept;
XMeasures erlangXMeasures(double agents, double callsPerHour, double handleSeconds,
                          double patienceSeconds, double answerSeconds, double lines,
                          double redialShare, bool blockedRedial) noexcept;

} // namespace queueing::detail
