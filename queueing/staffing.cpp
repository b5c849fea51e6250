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

// φ(x) / P(Z > x): the normal hazard; in erfc's range as a plain quotient (an exponential and
// an erfc, where logarithms would cost two more calls).
double hazard(double x) noexcept {
    if (x < 25) return std::exp(-x * x / 2 - kLnSqrt2Pi) * 2 / std::erfc(x / kSqrt2);
    return std::exp(-x * x / 2 - kLnSqrt2Pi - logNormalTail(x));
}

// P(Z > x) / P(Z > y) for x >= y.
double normalTailRatio(double x, double y) noexcept {
    if (x < 25) return std::erfc(x / kSqrt2) / std::erfc(y / kSqrt2);
    return std::exp(logNormalTail(x) - logNormalTail(y));
}

} // namespace

namespace {

// The service level on the log-odds scale: a level far below the goal still tells how far.
double odds(double level) noexcept {
    return std::log1p(-level) - std::log(level);
}

} // namespace

GoalScale::GoalScale(const Goals &goals) noexcept
    : goal{goals.serviceLevel > 0 ? odds(goals.serviceLevel) : kNaN,
           goals.maxAsa < kInf ? std::log(goals.maxAsa) : kNaN,
           goals.maxAbandon < 1 ? std::log(goals.maxAbandon) : kNaN,
           goals.maxOccupancy < 1 ? std::log(goals.maxOccupancy) : kNaN} {}

Margins marginsOf(double serviceLevel, double asa, double abandon, double occupancy,
                  const GoalScale &scale) noexcept {
    const auto margin = [](double value, double most) {
        return std::isnan(most) ? kNaN : std::log(value) - most;
    };
    return {std::isnan(scale.goal[0]) ? kNaN : odds(serviceLevel) - scale.goal[0],
            margin(asa, scale.goal[1]), margin(abandon, scale.goal[2]),
            margin(occupancy, scale.goal[kOccupancy])};
}

SquareRoot::Impatient SquareRoot::impatientAt(double n) const noexcept {
    // Garnett-Mandelbaum-Reiman, with r = patience / handle and β̂ = β sqrt(r).
    const double beta = (n - a) / std::sqrt(a);
    const double r = patience / handle, root = std::sqrt(r), b = beta * root;
    const double hazardB = hazard(b);
    const double wait = 1 / (1 + hazardB / (root * hazard(-beta)));
    const double queued = hazardB - b; // mean queue over sqrt(n r), given a wait
    return {b, wait, queued, std::fmin(1, wait * queued / std::sqrt(n * r))};
}

double SquareRoot::abandonAt(double n) const noexcept {
    return patience == kInf ? 0 : impatientAt(n).abandon;
}

double SquareRoot::margin(double n, std::size_t goal) const noexcept {
    const auto of = [&](double late, double asa, double abandon, double occupancy) {
        return marginsOf(1 - late, asa, abandon, occupancy, scale)[goal];
    };
    if (goal == kOccupancy && patience == kInf) return of(0, 0, 0, a / n);
    if (patience == kInf) {
        const double beta = (n - a) / std::sqrt(a);
        if (!(beta > 0)) return kInf;
        // Halfin-Whitt: P(wait) = 1 / (1 + β Φ(β) / φ(β)).
        const double wait = 1 / (1 + beta / hazard(-beta));
        const double gap = (n - a) / handle;
        return of(wait * std::exp(-gap * answer), wait / gap, 0, 0);
    }
    const Impatient q = impatientAt(n);
    if (goal != 0) {
        const double asa = q.wait * std::sqrt(patience / handle) * q.queued * handle /
                           std::sqrt(n) / (1 - q.abandon);
        return of(0, asa, q.abandon, a * (1 - q.abandon) / n);
    }
    const double lateShare =
        normalTailRatio(q.b + answer * std::sqrt(n / (handle * patience)), q.b);
    return of(std::fmin(1, q.wait * lateShare + q.abandon * (1 - lateShare)), 0, 0, 0);
}

// Where goal g's approximate margin crosses 0: secant steps from square-root staffing's
// β = 1 and 2, or, where they leave the range or the margin does not fall, false position
// (Illinois) between a low and a high bound. The low bound keeps every margin finite: a stable
// queue without patience, a thousandth of the load with it. slope receives the margin's slope
// there.
double SquareRoot::cross(std::size_t g, double &slope) const noexcept {
    const double spread = std::sqrt(a);
    const double lowest = patience == kInf ? a + 1e-3 * spread : 1e-3 * a;
    const double highest = a + 12 * spread + 8;
    double n0 = a + spread, n1 = a + 2 * spread, f0 = margin(n0, g), f1 = margin(n1, g);
    for (int step = 0; step < 6 && std::isfinite(f0) && std::isfinite(f1) && f1 != f0; ++step) {
        slope = (f1 - f0) / (n1 - n0);
        const double next = n1 - f1 / slope;
        if (!(slope < 0) || !(next > lowest && next < highest)) break;
        if (std::fabs(next - n1) < 0.05) return next;
        n0 = n1;
        f0 = f1;
        n1 = next;
        f1 = margin(n1, g);
    }
    double lo = lowest, hi = highest, fLo = margin(lo, g), fHi = margin(hi, g);
    if (!(fLo > 0)) return lowest;
    if (!(fHi < 0)) return highest;
    for (int step = 0, side = 0; step < 16 && hi - lo > 0.05; ++step) {
        double n = hi - fHi * (hi - lo) / (fHi - fLo);
        if (!(n > lo && n < hi)) n = (lo + hi) / 2;
        const double f = margin(n, g);
        (f > 0 ? lo : hi) = n;
        (f > 0 ? fLo : fHi) = f;
        if (f > 0 && side > 0) fHi /= 2;
        if (f <= 0 && side < 0) fLo /= 2;
        side = f > 0 ? 1 : -1;
    }
    slope = (fHi - fLo) / (hi - lo);
    return hi - fHi / slope;
}

double SquareRoot::turnAtLoad() noexcept {
    double turn = patience == kInf ? a : 0;
    for (std::size_t g = 0; g < slopes.size(); ++g) {
        slopes[g] = kNaN;
        if (std::isnan(scale.goal[g])) continue; // no such goal
        if (g == kOccupancy) {
            // The carried traffic over the cap, less what hangs up at that staff.
            if (!(goals.maxOccupancy > 0)) continue;
            const double busy = a / goals.maxOccupancy;
            turn = std::fmax(turn, busy * std::exp(std::fmin(0, margin(busy, g))));
            continue;
        }
        turn = std::fmax(turn, cross(g, slopes[g]));
    }
    return turn;
}

double SquareRoot::turn() noexcept {
    const double first = a;
    double turn = turnAtLoad();
    // Redials raise the load by the share of the lost callers who call again: a = first / (1 -
    // redial x abandoned at the turn), a fixed point reached from the first attempts upward,
    // followed until the turn moves less than a tenth of an agent (a first guess needs no more).
    for (int step = 0; step < 8 && redialShare > 0 && std::isfinite(turn); ++step) {
        const double load = first / (1 - redialShare * abandonAt(std::fmax(turn, 1e-3 * first)));
        if (!(load > a) || !std::isfinite(load)) break;
        a = load;
        const double last = turn;
        turn = turnAtLoad();
        if (std::fabs(turn - last) < 0.1) break;
    }
    return turn;
}

// Per goal, where its margin crosses 0: on the line through a and b, or, with b alone, along
// the approximation's slope; the largest of these; NaN where a goal's margin does not fall.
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
            // Along the approximation's slope where it crossed (or here, if it found none); a
            // step of more than an agent once more along the approximation shifted to b's
            // margin, which follows its curve.
            double slope = approx_.slopes[g];
            if (!(slope < 0)) {
                const double step = std::fmax(0.5, 0.01 * std::sqrt(approx_.a));
                slope = (approx_.margin(b.n + step, g) - approx_.margin(b.n, g)) / step;
            }
            if (slope < 0) at = b.n - b.m[g] / slope;
            // A step of more than an agent: Newton's steps on the approximation shifted to b's
            // margin, which follows its curve, until they move less than a hundredth.
            if (std::fabs(at - b.n) > 1) {
                const double shift = b.m[g] - approx_.margin(b.n, g);
                for (int k = 0; k < 4; ++k) {
                    const double next = at - (approx_.margin(at, g) + shift) / slope;
                    if (!std::isfinite(next)) break;
                    const double moved = std::fabs(next - at);
                    at = next;
                    if (moved < 0.01) break;
                }
            }
        }
        turn = std::isfinite(at) ? std::fmax(turn, at) : kNaN;
    }
    return turn == -kInf ? kNaN : turn;
}

double Guess::after(double n, const Margins &m, bool pass) noexcept {
    const Seen now{true, n, m};
    double secant = cross(last_, now);
    last_ = now;
    Seen &end = pass ? pass_ : fail_;
    if (!end.known || (pass ? n < end.n : n > end.n)) end = now;
    kept_ = pass == lastPass_ ? kept_ + 1 : 0;
    lastPass_ = pass;
    if (!fail_.known || !pass_.known) {
        // Approaching from one side, a margin that the estimate does not follow keeps it short
        // of the turn: the second such step goes a tenth further, the next twice as far, then
        // four times, so that the turn gets bracketed.
        const double reach = kept_ == 0 ? 1 : kept_ == 1 ? 1.1 : std::ldexp(1.0, kept_ - 1);
        return n + reach * (secant - n);
    }
    if (secant > fail_.n && secant < pass_.n) return secant;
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

double ServiceLevel(const XMeasures &m, ServiceLevelOf of) noexcept {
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

bool MeetsGoals(const XMeasures &m, const Goals &goals, ServiceLevelOf of) noexcept {
    Measures judged = m.measures;
    judged.serviceLevel = ServiceLevel(m, of);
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
            return detail::leastStaffX(callsPerHour, handleSeconds, patienceSeconds, goals, step,
                                       lines, redialShare, blockedRedial, of, [] {});
        });
}

} // namespace queueing
