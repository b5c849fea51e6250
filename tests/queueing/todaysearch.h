// SPDX-License-Identifier: MIT
// The least-staff search as it was before square-root staffing led it: gallop from the first
// whole count at or above the traffic, halve the bracket, then halve the hundredths below the
// whole answer. Kept as the reference that the faster search must agree with row for row, and
// as the benchmark's baseline. evaluations counts the ErlangA calls it makes.
#pragma once

#include "queueing/queueing.h"

#include <cmath>
#include <limits>

namespace queueingtest {

// The gallop and the halving, on any test of staff `meets` assumed monotone; a is the traffic.
template <class Meets> double GallopingLeastStaff(double a, queueing::StaffStep step, Meets meets) {
    constexpr double kMostAgents = 1e9;
    if (a == 0) return 0;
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
            if (k > kMostAgents) return std::numeric_limits<double>::infinity();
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
    if (step == queueing::StaffStep::Whole || pass == 0) return pass;
    double low = (pass - 1) * 100;
    double high = pass * 100;
    while (high - low > 1) {
        const double mid = std::floor((high + low) / 2);
        (meets(mid / 100) ? high : low) = mid;
    }
    return high / 100;
}

inline double TodaysLeastStaff(double callsPerHour, double handle, double patience,
                               const queueing::Goals &goals, queueing::StaffStep step,
                               long &evaluations) {
    const double a = callsPerHour * handle / 3600;
    const bool stableOnly = patience == std::numeric_limits<double>::infinity();
    return GallopingLeastStaff(a, step, [&](double n) {
        if (stableOnly && n <= a) return false;
        ++evaluations;
        return queueing::MeetsGoals(
            queueing::ErlangA(n, callsPerHour, handle, patience, goals.answerSeconds), goals);
    });
}

} // namespace queueingtest
