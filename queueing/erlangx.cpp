// SPDX-License-Identifier: MIT
// Erlang X: the queue of queue.cpp with a line limit, and callers who call again. The arrivals
// λ solve λ = λ0 + share x λ x lost(λ), lost(λ) = (1 - probBlock) probAbandon [+ probBlock]:
// the balance λ - share x λ x lost(λ) rises with λ (the calls answered do), so it has one root
// when its limit exceeds λ0, found between λ0 and λ0 / (1 - share) by false position.
#include "gate.h"
#include "queue.h"
#include "queueing/queueing.h"
#include "search.h"

#include <algorithm>
#include <cmath>

namespace queueing {

using detail::kInf;
using detail::kNaN;

namespace detail {

namespace {

constexpr double kMostLines = 1e9;
constexpr int kMostSteps = 200;
// The arrivals are solved until the balance is within this share of them.
constexpr double kArrivalTolerance = 1e-12;

const XMeasures kNaNMeasures{{kNaN, kNaN, kNaN, kNaN, kNaN}, kNaN, kNaN, kNaN, kNaN, kNaN};

// One line-limited queue with redials: what stays fixed while the arrivals are solved.
struct Redialled {
    double agents, callsPerHour, handle, patience, lines, share;
    bool blockedRedial;

    double served() const noexcept { return std::fmin(agents, lines); }
    double places() const noexcept { return lines == kInf ? kInf : std::floor(lines - served()); }

    XMeasures at(double calls, double answer, Levels levels) const noexcept {
        const Queue queue{served(), calls * handle / 3600, handle, patience, places()};
        XMeasures m = queueMeasures(queue, answer, levels);
        m.callsPerHour = calls;
        // Agents beyond the lines are idle: the carried traffic spreads over all of them.
        if (agents > served()) m.measures.occupancy *= served() / agents;
        return m;
    }

    // Calls per hour that come back for every call arriving at `calls`: redialShare of those
    // who hang up, and of those blocked when they call again too.
    double lostShare(double calls) const noexcept {
        const XMeasures m = at(calls, 0, Levels::None);
        return (1 - m.probBlock) * m.measures.probAbandon + (blockedRedial ? m.probBlock : 0);
    }

    // Whether every call would come back until answered while the agents answer no more than
    // they can: then the arrivals grow without bound.
    bool feedsItself() const noexcept {
        const bool patient = patience == kInf;
        const bool losesOnlyToRedials = lines == kInf ? !patient : blockedRedial;
        return share == 1 && losesOnlyToRedials && callsPerHour >= served() * 3600 / handle;
    }

    double solve() const noexcept;
};

// False position with the Illinois step on f(λ) = λ0 + share λ lost(λ) - λ, f(lo) >= 0 >= f(hi).
double Redialled::solve() const noexcept {
    const auto balance = [&](double calls) {
        return callsPerHour + share * calls * lostShare(calls) - calls;
    };
    double lo = callsPerHour, fLo = balance(lo);
    if (!(fLo > 0)) return fLo == 0 ? lo : kNaN;
    double hi = share < 1 ? callsPerHour / (1 - share) : 2 * callsPerHour;
    double fHi = balance(hi);
    for (int step = 0; fHi > 0; ++step) {
        if (step > kMostSteps) return kNaN;
        lo = hi;
        fLo = fHi;
        hi *= 2;
        fHi = balance(hi);
    }
    int side = 0;
    for (int step = 0; step < kMostSteps; ++step) {
        const double calls = std::clamp(hi - fHi * (hi - lo) / (fHi - fLo), lo, hi);
        const double f = balance(calls);
        if (std::fabs(f) <= kArrivalTolerance * calls || hi - lo <= 1e-15 * hi) return calls;
        if (f > 0) {
            lo = calls;
            fLo = f;
            if (side == 1) fHi /= 2;
            side = 1;
        } else {
            hi = calls;
            fHi = f;
            if (side == -1) fLo /= 2;
            side = -1;
        }
    }
    return kNaN;
}

XMeasures erlangX(const Redialled &r, double answer) noexcept {
    if (r.share == 0 || r.callsPerHour == 0) return r.at(r.callsPerHour, answer, Levels::All);
    if (r.feedsItself()) {
        XMeasures m = kNaNMeasures;
        m.callsPerHour = kInf;
        return m;
    }
    const double calls = r.solve();
    return std::isnan(calls) ? kNaNMeasures : r.at(calls, answer, Levels::All);
}

} // namespace

XMeasures erlangXMeasures(double agents, double callsPerHour, double handleSeconds,
                          double patienceSeconds, double answerSeconds, double lines,
                          double redialShare, bool blockedRedial) noexcept {
    const Redialled r{agents, callsPerHour, handleSeconds, patienceSeconds,
                      lines,  redialShare,  blockedRedial};
    return erlangX(r, answerSeconds);
}

} // namespace detail

XMeasures ErlangX(double agents, double callsPerHour, double handleSeconds, double patienceSeconds,
                  double answerSeconds, double lines, double redialShare,
                  bool blockedRedial) noexcept {
    return detail::gate(
        [&] {
            return detail::validQueue(agents, callsPerHour, handleSeconds, patienceSeconds,
                                      answerSeconds) &&
                   detail::validLines(lines) && detail::isShare(redialShare);
        },
        detail::kNaNMeasures,
        [&] {
            return detail::erlangXMeasures(agents, callsPerHour, handleSeconds, patienceSeconds,
                                           answerSeconds, lines, redialShare, blockedRedial);
        });
}

double LeastLines(double agents, double callsPerHour, double handleSeconds, double patienceSeconds,
                  double maxBlock, double redialShare, bool blockedRedial) noexcept {
    return detail::gate(
        [&] {
            return detail::validQueue(agents, callsPerHour, handleSeconds, patienceSeconds, 0) &&
                   detail::isShare(maxBlock) && detail::isShare(redialShare);
        },
        kNaN,
        [&] {
            // Blocking falls about geometrically as lines are added: each probe extrapolates
            // ln probBlock through its last two points.
            double lastLines = kNaN, lastLog = kNaN;
            const auto probe = [&](double k) {
                const double lines = k + 1;
                const detail::Redialled r{agents, callsPerHour, handleSeconds, patienceSeconds,
                                          lines,  redialShare,  blockedRedial};
                const double block = detail::erlangX(r, 0).probBlock;
                const bool pass = block <= maxBlock; // refused (NaN): everything bounces
                const double logBlock = std::log(block);
                double estimate = kNaN;
                if (std::isfinite(lastLog) && std::isfinite(logBlock) && logBlock != lastLog)
                    estimate = lines + (std::log(maxBlock) - logBlock) * (lines - lastLines) /
                                           (logBlock - lastLog);
                lastLines = lines;
                lastLog = logBlock;
                return detail::Probe{pass, estimate - 1};
            };
            const double start = std::fmax(0, std::ceil(std::fmin(agents, detail::kMostLines)));
            const double least = detail::leastPassing(start, detail::kMostLines - 1, 1, probe);
            return least + 1;
        });
}

} // namespace queueing
