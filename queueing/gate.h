// SPDX-License-Identifier: MIT
// The front door of the library's public functions: the domain of their inputs, judged in one
// place, and the flag guard that keeps the caller's floating-point flags as they were.
#pragma once

#include "detail.h"
#include "fpguard/fpguard.h"
#include "queueing/queueing.h"

#include <cmath>

namespace queueing::detail {

// Not NaN and not negative; +infinity allowed.
inline bool isCount(double v) noexcept {
    return v >= 0;
}
inline bool isFiniteCount(double v) noexcept {
    return v >= 0 && v < kInf;
}
inline bool isShare(double v) noexcept {
    return v >= 0 && v <= 1;
}

// Servers and traffic of Erlang B and C: counts, not both infinite.
inline bool validServers(double servers, double traffic) noexcept {
    return isCount(servers) && isCount(traffic) && !(servers == kInf && traffic == kInf);
}

// The calls of a queue: finite calls per hour, a finite handle time above 0, a patience of 0 or
// more (+infinity: callers wait until answered).
inline bool validLoad(double callsPerHour, double handleSeconds, double patienceSeconds) noexcept {
    return isFiniteCount(callsPerHour) && handleSeconds > 0 && handleSeconds < kInf &&
           isCount(patienceSeconds);
}

// One queue of Erlang A: its calls, a finite staff and an answer time of 0 or more.
inline bool validQueue(double agents, double callsPerHour, double handleSeconds,
                       double patienceSeconds, double answerSeconds) noexcept {
    return isFiniteCount(agents) && validLoad(callsPerHour, handleSeconds, patienceSeconds) &&
           isCount(answerSeconds);
}

// Lines: a whole number of 1 or more, or +infinity (no limit).
inline bool validLines(double lines) noexcept {
    return lines >= 1 && (lines == kInf || lines == std::floor(lines));
}

inline bool validGoals(const Goals &goals) noexcept {
    return isShare(goals.serviceLevel) && isCount(goals.answerSeconds) && isCount(goals.maxAsa) &&
           isShare(goals.maxAbandon) && isShare(goals.maxOccupancy);
}

// A public function's whole body: the failure value when inDomain() is false, otherwise what
// compute() returns, with the caller's flags restored either way. The domain is judged under
// the guard too: comparing a NaN raises the invalid flag.
template <class Result, class InDomain, class Compute>
Result gate(InDomain inDomain, const Result &failure, Compute compute) noexcept {
    const fpguard::FlagGuard guard;
    Result result = inDomain() ? compute() : failure;
    fpguard::settle(result);
    return result;
}

} // namespace queueing::detail
