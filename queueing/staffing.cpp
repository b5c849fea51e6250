// SPDX-License-Identifier: MIT
// The least staff meeting a set of goals, whole or to 0.01 agent.
#include "gate.h"
#include "queueing/queueing.h"

#include <cmath>

namespace queueing {

using detail::kInf;
using detail::kNaN;

namespace {

constexpr double kMostAgents = 1e9;

double leastStaff(double callsPerHour, double handle, double patience, const Goals &goals,
                  StaffStep step) noexcept {
    const double a = callsPerHour * handle / 3600;
    if (a == 0) return 0;
    const bool stableOnly = patience == kInf; // Erlang C: the queue must drain
    const auto meets = [&](double n) {
        if (stableOnly && n <= a) return false;
        return MeetsGoals(ErlangA(n, callsPerHour, handle, patience, goals.answerSeconds), goals);
    };
    // Whole agents: gallop from the first whole count at or above the traffic, then halve the
    // bracket (fail, pass]; fail -1 stands for "nothing below falls short".
    double fail = -1;
    double pass = std::ceil(a);
    if (meets(pass)) {
        for (double stride = 1; pass > 0; stride *= 2) {
            const double k = std::fmax(0, pass - stride);
            if (!meets(k)) {
                fail = k;
                break;
            }
            pass = k;
        }
    } else {
        fail = pass;
        for (double stride = 1;; stride *= 2) {
            const double k = fail + stride;
            if (k > kMostAgents) return kInf;
            if (meets(k)) {
                pass = k;
                break;
            }
            fail = k;
        }
    }
    while (pass - fail > 1) {
        const double mid = std::floor((pass + fail) / 2);
        (meets(mid) ? pass : fail) = mid;
    }
    if (step == StaffStep::Whole || pass == 0) return pass;
    // Hundredths: the least lies in (pass - 1, pass]; counted in hundredths so that each
    // candidate is the double nearest its decimal.
    double low = (pass - 1) * 100;
    double high = pass * 100;
    while (high - low > 1) {
        const double mid = std::floor((high + low) / 2);
        (meets(mid / 100) ? high : low) = mid;
    }
    return high / 100;
}

} // namespace

double LeastStaff(double callsPerHour, double handleSeconds, double patienceSeconds,
                  const Goals &goals, StaffStep step) noexcept {
    return detail::gate(
        [&] {
            return detail::validLoad(callsPerHour, handleSeconds, patienceSeconds) &&
                   detail::validGoals(goals);
        },
        kNaN,
        [&] { return leastStaff(callsPerHour, handleSeconds, patienceSeconds, goals, step); });
}

} // namespace queueing
