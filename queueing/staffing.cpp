// SPDX-License-Identifier: MIT
// The least staff meeting a set of goals, whole or to 0.01 agent: the approximations and the
// guesses that lead the search of staffsearch.h, and the searches with and without lines.
#include "staffsearch.h"

#include "gate.h"

#include <algorithm>
#include <cmath>

namespace queueing {

using detail::kInf;
using detail::kNaN;

namespace detail {

namespace {

constexpr double kSqrt2 = 1.41421356237309504880;

// ln P(Z > x) for a standard normal Z, past the doubles' range of erfc by its asymptotic series.
double logNormalTail(double x) noexcept {
    if (x < 25) return std::log(std::erfc(x / kSqrt2) / 2);
    const double x2 = 1 / (x * x);
    return -x * x / 2 - std::log(x) - kLnSqrt2Pi + std::log1p(-x2 * (1 - 3 * x2 * (1 - 5 * x2)));
}

// φ(x) / P(Z > x): the normal hazard.
double hazard(double x) noexcept {
    return std::exp(-x * x / 2 - kLnSqrt2Pi - logNormalTail(x));
}

} // namespace

Margins marginsOf(double late, double asa, double abandon, double occupancy,
                  const Goals &goals) noexcept {
    const auto margin = [](bool set, double value, double most) {
        return set ? std::log(value) - std::log(most) : kNaN;
    };
    return {margin(goals.serviceLevel > 0, late, 1 - goals.serviceLevel),
            margin(goals.maxAsa < kInf, asa, goals.maxAsa),
            margin(goals.maxAbandon < 1, abandon, goals.maxAbandon),
            margin(goals.maxOccupancy < 1, occupancy, goals.maxOccupancy)};
}

Margins SquareRoot::at(double n) const noexcept {
    const double beta = (n - a) / std::sqrt(a);
    if (patience == kInf) {
        if (!(beta > 0)) return marginsOf(1, kInf, 0, 1, goals);
        // Halfin-Whitt: P(wait) = 1 / (1 + β Φ(β) / φ(β)).
        const double wait = 1 / (1 + beta / hazard(-beta));
        const double gap = (n - a) / handle;
        return marginsOf(wait * std::exp(-gap * answer), wait / gap, 0, a / n, goals);
    }
    // Garnett-Mandelbaum-Reiman, with r = patience / handle and β̂ = β sqrt(r).
    const double r = patience / handle, root = std::sqrt(r), b = beta * root;
    const double wait = 1 / (1 + hazard(b) / (root * hazard(-beta)));
    const double queued = hazard(b) - b; // mean queue over sqrt(a r), given a wait
    const double abandon = std::fmin(1, wait * queued / std::sqrt(n * r));
    const double lateShare =
        std::exp(logNormalTail(b + answer * std::sqrt(n / (handle * patience))) - logNormalTail(b));
    const double late = std::fmin(1, wait * lateShare + abandon * (1 - lateShare));
    const double asa = wait * root * queued * handle / std::sqrt(n) / (1 - abandon);
    return marginsOf(late, asa, abandon, a * (1 - abandon) / n, goals);
}

// Per goal, false position (Illinois) on the staff between a low and a high bound; the largest
// crossing. The low bound keeps every margin finite: a stable queue without patience, a
// thousandth of the load with it.
double SquareRoot::turn() const noexcept {
    const double spread = std::sqrt(a);
    const double lowest = patience == kInf ? a + 1e-3 * spread : 1e-3 * a;
    const double highest = a + 12 * spread + 8;
    const Margins low = at(lowest), high = at(highest);
    double turn = lowest;
    if (goals.maxOccupancy > 0 && goals.maxOccupancy < 1) {
        // The carried traffic over the cap, less what hangs up at that staff.
        const double busy = a / goals.maxOccupancy;
        turn = std::fmax(turn, busy * std::exp(std::fmin(0, at(busy)[kOccupancy])));
    }
    for (std::size_t g = 0; g < low.size(); ++g) {
        if (g == kOccupancy || std::isnan(low[g]) || !(low[g] > 0)) continue;
        if (!(high[g] < 0)) return highest;
        double lo = lowest, hi = highest, fLo = low[g], fHi = high[g];
        int side = 0;
        for (int step = 0; step < 16 && hi - lo > 0.01; ++step) {
            double n = hi - fHi * (hi - lo) / (fHi - fLo);
            if (!(n > lo && n < hi)) n = (lo + hi) / 2;
            const double f = at(n)[g];
            if (f > 0) {
                lo = n;
                fLo = f;
                if (side > 0) fHi /= 2;
                side = 1;
            } else {
                hi = n;
                fHi = f;
                if (side < 0) fLo /= 2;
                side = -1;
            }
        }
        turn = std::fmax(turn, (lo + hi) / 2);
    }
    return turn;
}

// Per goal, where its margin crosses 0: on the line through a and b, or, with b alone, on the
// approximation shifted to b's margin (a few Newton steps along its own slope); the largest of
// these; NaN where a goal's margin does not fall.
double Guess::cross(const Seen &a, const Seen &b) const noexcept {
    double turn = -kInf;
    for (std::size_t g = 0; g < b.m.size() && !std::isnan(turn); ++g) {
        if (std::isnan(b.m[g]) || b.m[g] == -kInf) continue; // no goal, or met beyond measure
        if (g == kOccupancy) {
            // The staff at which the traffic carried now would keep the agents that busy (more
            // agents carry a little more, so this is approached from below).
            turn = std::fmax(turn, b.n * std::exp(b.m[g]));
            continue;
        }
        double at = kNaN;
        if (a.known && a.n != b.n && std::isfinite(a.m[g])) {
            const double slope = (b.m[g] - a.m[g]) / (b.n - a.n);
            if (slope < 0) at = b.n - b.m[g] / slope;
        } else if (!a.known) {
            const double shift = b.m[g] - approx_.at(b.n)[g];
            const double step = std::fmax(0.5, 0.01 * std::sqrt(approx_.a));
            at = b.n;
            for (int newton = 0; newton < 3 && std::isfinite(at); ++newton) {
                const double here = approx_.at(at)[g] + shift;
                const double slope = (approx_.at(at + step)[g] + shift - here) / step;
                at = slope < 0 ? at - here / slope : kNaN;
            }
        }
        turn = std::isfinite(at) ? std::fmax(turn, at) : kNaN;
    }
    return turn == -kInf ? kNaN : turn;
}

double Guess::after(double n, const Margins &m, bool pass) noexcept {
    const Seen now{true, n, m};
    const double secant = cross(last_, now);
    last_ = now;
    Seen &end = pass ? pass_ : fail_;
    if (!end.known || (pass ? n < end.n : n > end.n)) end = now;
    kept_ = pass == lastPass_ ? kept_ + 1 : 0;
    lastPass_ = pass;
    if (!fail_.known || !pass_.known || (secant > fail_.n && secant < pass_.n)) return secant;
    Seen stale = pass ? fail_ : pass_;
    for (double &v : stale.m)
        v = std::ldexp(v, -kept_);
    return cross(stale, end);
}

} // namespace detail

double LeastStaff(double callsPerHour, double handleSeconds, double patienceSeconds,
                  const Goals &goals, StaffStep step) noexcept {
    return detail::gate(
        [&] {
            return detail::validLoad(callsPerHour, handleSeconds, patienceSeconds) &&
                   detail::validGoals(goals);
        },
        kNaN,
        [&] {
            return detail::leastStaffA(callsPerHour, handleSeconds, patienceSeconds, goals, step,
                                       [] {});
        });
}

namespace {

double serviceLevelOf(const XMeasures &m, ServiceLevelOf of) noexcept {
    switch (of) {
    case ServiceLevelOf::Answered:
        return m.serviceLevelAnswered;
    case ServiceLevelOf::Virtual:
        return m.serviceLevelVirtual;
    case ServiceLevelOf::Offered:
        break;
    }
    return m.measures.serviceLevel;
}

} // namespace

bool MeetsGoals(const XMeasures &m, const Goals &goals, ServiceLevelOf of) noexcept {
    Measures judged = m.measures;
    judged.serviceLevel = serviceLevelOf(m, of);
    return MeetsGoals(judged, goals);
}

double LeastStaffX(double callsPerHour, double handleSeconds, double patienceSeconds,
                   const Goals &goals, StaffStep step, double lines, double redialShare,
                   bool blockedRedial, ServiceLevelOf of) noexcept {
    return detail::gate(
        [&] {
            return detail::validLoad(callsPerHour, handleSeconds, patienceSeconds) &&
                   detail::validGoals(goals) && detail::validLines(lines) &&
                   detail::isShare(redialShare);
        },
        kNaN,
        [&] {
            const double a = callsPerHour * handleSeconds / 3600;
            // Without patience nor lines the queue must drain (no call is lost, none redials).
            const bool stableOnly = patienceSeconds == kInf && lines == kInf;
            const auto measure = [&](double n, detail::Margins &margins) {
                const XMeasures m = ErlangX(n, callsPerHour, handleSeconds, patienceSeconds,
                                            goals.answerSeconds, lines, redialShare, blockedRedial);
                margins = detail::marginsOf(1 - serviceLevelOf(m, of), m.measures.asa,
                                            m.measures.probAbandon, m.measures.occupancy, goals);
                return !(stableOnly && n <= a) && MeetsGoals(m, goals, of);
            };
            return detail::leastStaff(a, handleSeconds, patienceSeconds, goals, step, measure);
        });
}

} // namespace queueing
