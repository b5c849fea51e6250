// SPDX-License-Identifier: MIT
// Erlang A (M/M/n+M): the queue of queue.cpp without a line limit.
#include "gate.h"
#include "queue.h"
#include "queueing/queueing.h"

namespace queueing {

using detail::kInf;
using detail::kNaN;

Measures ErlangA(double agents, double callsPerHour, double handleSeconds, double patienceSeconds,
                 double answerSeconds) noexcept {
    return detail::gate(
        [&] {
            return detail::validQueue(agents, callsPerHour, handleSeconds, patienceSeconds,
                                      answerSeconds);
        },
        Measures{kNaN, kNaN, kNaN, kNaN, kNaN},
        [&] {
            const double traffic = callsPerHour * handleSeconds / 3600;
            const detail::Queue queue{agents, traffic, handleSeconds, patienceSeconds, kInf};
            return detail::queueMeasures(queue, answerSeconds, detail::Levels::Answered).measures;
        });
}

bool MeetsGoals(const Measures &m, const Goals &goals) noexcept {
    return m.serviceLevel >= goals.serviceLevel && m.asa <= goals.maxAsa &&
           m.probAbandon <= goals.maxAbandon && m.occupancy <= goals.maxOccupancy;
}

} // namespace queueing
