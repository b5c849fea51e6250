// SPDX-License-Identifier: MIT
// Erlang A (M/M/n+M): the measures of a queue whose callers hang up after an exponential
// patience.
//
// With offered load a = λ/μ and r = μ/θ (mean patience over mean handle time), the state
// probabilities relative to the state n (all agents busy, nobody waiting) are p(k)/p(n) below n,
// p(k) = a^k / k!, and t_j = x^j / ((s+1)(s+2)...(s+j)) for n + j, with s = n r and x = a r:
// t_j = q(s + j) / q(s) for the Poisson terms q(k) = x^k e^-x / Γ(k + 1). A caller who finds j
// waiting ahead is answered with probability s / (s + j + 1); its offered wait V (the wait
// with infinite patience) is a sum of exponential phases with rates θ(s + i), i = 0 .. j, so
//   E[e^-θV]     = s / (s + j + 1),
//   E[V e^-θV]   = s / (s + j + 1) x (1/θ) sum 1 / (s + i), i = 1 .. j + 1,
// and, over all j, the answered calls whose offered wait exceeds T weigh
//   (s / x) sum_j q(s + 1 + j; x e^-θT) / q(s; x)
// (the offered wait has density n μ p(n) exp(x (1 - e^-θv) - n μ v)). Each sum is taken over
// Poisson terms from the largest outward, with its own logarithmic scale relative to p(n).
#include "gate.h"
#include "queueing/queueing.h"

#include <algorithm>
#include <cmath>

namespace queueing {

using detail::kInf;
using detail::kNaN;
using detail::kNegligible;

constexpr double kLongest = 1e15;

namespace {

struct QueueSums {
    double logScale = 0; // of the largest t_j
    double logPeak = 0;  // ln q(s + j*; x), the largest Poisson term itself
    double jstar = 0;
    double total = 0;    // sum t_j: waiting
    double abandon = 0;  // sum t_j (j + 1) / (s + j + 1)
    double answered = 0; // sum t_j s / (s + j + 1)
    double wait = 0;     // sum t_j s / (s + j + 1) x sum 1 / (s + i), i = 1 .. j + 1
};

QueueSums queueSums(double s, double x) noexcept {
    QueueSums q;
    double jpeak = 0;
    double hPeak = 0, hUp = 0, hDown = 0;
    bool first = true;
    auto visit = [&](double j, double ratio, double width) {
        double h;
        if (first) {
            jpeak = j;
            hPeak = hUp = hDown = detail::harmonic(s + 1, j + 1);
            h = hPeak;
            first = false;
        } else if (width != 1) {
            h = j == jpeak ? hPeak : detail::harmonic(s + 1, j + 1);
        } else if (j > jpeak) {
            hUp += 1 / (s + j + 1);
            h = hUp;
        } else {
            hDown -= 1 / (s + j + 2);
            h = hDown;
        }
        const double t = ratio * width;
        const double leave = (j + 1) / (s + j + 1);
        const double stay = s / (s + j + 1);
        q.total += t;
        q.abandon += t * leave;
        q.answered += t * stay;
        q.wait += t * stay * h;
        return t > kNegligible * q.total || t * leave > kNegligible * q.abandon ||
               t * stay * h > kNegligible * q.wait;
    };
    double jstar = 0;
    q.logPeak = detail::walkPoisson(s, x, 0, kInf, visit, jstar);
    q.jstar = jstar;
    q.logScale = jstar == 0 ? 0 : q.logPeak - detail::logPoisson(s, x);
    return q;
}

// sum_j q(s + 1 + j; y) relative to its largest term, whose log it returns in logScale;
// jstar receives the index of that term.
detail::Scaled upperSum(double s, double y, double &jstar) noexcept {
    double sum = 0;
    auto visit = [&](double, double ratio, double width) {
        const double t = ratio * width;
        sum += t;
        return t > kNegligible * sum;
    };
    const double logPeak = detail::walkPoisson(s + 1, y, 0, kInf, visit, jstar);
    return {logPeak, sum};
}

Measures erlangCMeasures(double n, double a, double handle, double answer) noexcept {
    if (a >= n) return {1, 0, 0, kInf, 1};
    const double c = ErlangC(n, a);
    const double gap = (n - a) / handle; // calls per second the agents gain on the queue
    const double beyond = answer == kInf ? 0 : c * std::exp(-gap * answer);
    return {c, 0, 1 - beyond, c / gap, a / n};
}

Measures erlangA(double n, double callsPerHour, double handle, double patience,
                 double answer) noexcept {
    const double a = callsPerHour * handle / 3600;
    if (a == 0) return {0, 0, 1, 0, 0};
    // Patience so long that the queue's series would run past the doubles' whole numbers
    // counts as infinite: the difference from Erlang C is then far below the accuracy.
    const double r = patience / handle;
    if (!(n * r <= kLongest && a * r <= kLongest)) return erlangCMeasures(n, a, handle, answer);
    if (n == 0) return {1, 1, 0, kInf, 0};
    if (patience == 0) {
        const double b = ErlangB(n, a);
        return {b, b, 1 - b, 0, std::min(1.0, a * (1 - b) / n)};
    }
    const double s = n * r;
    const double x = a * r;

    const detail::Scaled low = detail::lowSum(n, a);
    const QueueSums q = queueSums(s, x);

    // Answered calls whose offered wait exceeds the answer time, scaled relative to the queue
    // sums (adding that offset to the queue's own scale, which can be near 10^7, would lose
    // its last digits).
    detail::Scaled late{0, 0};
    if (answer == 0) {
        late = {0, q.answered};
    } else if (answer != kInf) {
        const double shrink = answer / patience; // θT
        const double y = x * std::exp(-shrink);
        if (y > 0) {
            double jlate = 0;
            const detail::Scaled u = upperSum(s, y, jlate);
            // Its scale relative to the queue's, from the two peaks (both near their Poisson
            // modes, so small logarithms) or, with both peaks at the first term, in closed
            // form: ln q(s + 1; y) - ln q(s; x) = ln(x / (s + 1)) - (s + 1) θT + x (1 - e^-θT).
            const double offset =
                jlate == 0 && q.jstar == 0
                    ? std::log(s / (s + 1)) - (s + 1) * shrink - x * std::expm1(-shrink)
                    : std::log(s / x) + u.logScale - q.logPeak;
            late = {offset, u.sum};
        }
    }

    const double top = low.sum > 0 ? std::max(low.logScale, q.logScale) : q.logScale;
    const double lowWeight = low.sum > 0 ? low.sum * std::exp(low.logScale - top) : 0;
    const double queueWeight = std::exp(q.logScale - top);
    const double z = lowWeight + queueWeight * q.total;
    const double answered = (lowWeight + queueWeight * q.answered) / z;
    const double lateShare =
        late.sum > 0 ? late.sum * std::exp((q.logScale - top) + late.logScale) / z : 0;

    Measures m;
    m.probWait = std::min(1.0, queueWeight * q.total / z);
    m.probAbandon = std::min(1.0, queueWeight * q.abandon / z);
    m.serviceLevel = std::clamp(answered - lateShare, 0.0, 1.0);
    m.asa = answered > 0 ? patience * (queueWeight * q.wait / z) / answered : kInf;
    m.occupancy = std::min(1.0, a * answered / n);
    return m;
}

} // namespace

Measures ErlangA(double agents, double callsPerHour, double handleSeconds, double patienceSeconds,
                 double answerSeconds) noexcept {
    return detail::gate(
        [&] {
            return detail::validQueue(agents, callsPerHour, handleSeconds, patienceSeconds,
                                      answerSeconds);
        },
        Measures{kNaN, kNaN, kNaN, kNaN, kNaN},
        [&] {
            return erlangA(agents, callsPerHour, handleSeconds, patienceSeconds, answerSeconds);
        });
}

bool MeetsGoals(const Measures &m, const Goals &goals) noexcept {
    return m.serviceLevel >= goals.serviceLevel && m.asa <= goals.maxAsa &&
           m.probAbandon <= goals.maxAbandon && m.occupancy <= goals.maxOccupancy;
}

} // namespace queueing
