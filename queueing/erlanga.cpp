// SPDX-License-Identifier: MIT
// Erlang A (M/M/n+M): the queue of queue.cpp without a line limit.
#include "gate.h"
#include "queue.h"
#include "queueing/queueing.h"

namespace queueing {

using detail::kInf;
using detail::kNaN;

// Measures a queue whose callers may hang up and whose waiting places are unlimited, and judges
// such measures against goals. ErlangA hands the gate a range check, a set of NaN measures and the
// calculation itself. The calculation makes no check of its own, so a direct caller must pass
// arguments already in range.
Measures detail::erlangAMeasures(double agents, double callsPerHour, double handleSeconds,
                                 double patienceSeconds, double answerSeconds) noexcept {
    // The offered load in erlangs: 120 calls an hour of 180 s each give 6.
    const double traffic = callsPerHour * handleSeconds / 3600;
    const Queue queue{agents, traffic, handleSeconds, patienceSeconds, kInf};
    return queueMeasures(queue, answerSeconds, Levels::Answered).measures;
}

Measures ErlangA(double agents, double callsPerHour, double handleSeconds, double patienceSeconds,
                 double answerSeconds) noexcept {
    return detail::gate(
        [&] {
            return detail::validQueue(agents, callsPerHour, handleSeconds, patienceSeconds,
                                      answerSeconds);
        },
        Measures{kNaN, kNaN, kNaN, kNaN, kNaN},
        [&] {
            return detail::erlangAMeasures(agents, callsPerHour, handleSeconds, patienceSeconds,
                                           answerSeconds);
        });
}

bool MeetsGoals(const Measures &m, const Goals &goals) noexcept {
    // Meeting a goal exactly passes. A NaN in one of these measures fails its comparison, so NaN
    // measures do not meet the goals.
    return m.serviceLevel >= goals.serviceLevel && m.asa <= goals.maxAsa &&
           m.probAbandon <= goals.maxAbandon && m.occupancy <= goals.maxOccupancy;
}

} // namespace queueing
