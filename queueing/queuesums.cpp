// SPDX-License-Identifier: MIT
// The waiting states of M/M/n/N+M (callers who hang up after an exponential patience).
//
// With offered load a = λ/μ and r = μ/θ (mean patience over mean handle time), the state
// probabilities relative to the state n (all agents busy, nobody waiting) are p(k)/p(n) below n,
// p(k) = a^k / k!, and t_j = x^j / ((s+1)(s+2)...(s+j)) for n + j, with s = n r and x = a r:
// t_j = q(s + j) / q(s) for the Poisson terms q(k) = x^k e^-x / Γ(k + 1). A caller who finds j
// waiting ahead is answered with probability s / (s + j + 1); its offered wait V (the wait
// with infinite patience, the virtual wait) is a sum of exponential phases with rates θ(s + i),
// i = 0 .. j, so
//   E[e^-θV]     = s / (s + j + 1),
//   E[V e^-θV]   = s / (s + j + 1) x (1/θ) sum 1 / (s + i), i = 1 .. j + 1,
//   E[V]         = (1/θ) sum 1 / (s + i), i = 0 .. j.
// Without a line limit, over all j, the offered wait has density n μ p(n) exp(x (1 - e^-θv) - n μ
// v) relative to p(n), so, with y = x e^-θT,
//   answered calls whose offered wait exceeds T:  (s / x) sum_j q(s + 1 + j; y) / q(s; x),
//   calls whose offered wait exceeds T:                   sum_j q(s + j; y) / q(s; x),
// and those within T are the integrals of the density (times e^-θv for the answered) from 0
// to T. Each sum is taken over Poisson terms from the largest outward (walk.h), with its own
// logarithmic scale relative to the queue's largest term.
#include "queue.h"
#include "walk.h"

#include <algorithm>
#include <cmath>

namespace queueing::detail {

namespace {

// factor x sum_j q(c + j; y) / q(s; x) relative to the queue's largest term: the late calls'
// sums above; closedOffset is the logarithm of factor x q(c; y) / q(s; x) in closed form.
Scaled upperSum(const QueueSums &q, double c, double y, double logFactor,
                double closedOffset) noexcept {
    double sum = 0;
    auto visit = [&](double, double ratio, double weight, Step) {
        const double t = ratio * weight;
        sum += t;
        return t > kNegligible * sum;
    };
    const Walk walk = walkPoisson(Lattice{c, y, 0, kInf, c - y, kInf}, visit);
    if (!walk.ok) return {0, kNaN};
    // Both largest terms at the first state: their ratio in closed form (two large logarithms
    // would lose its last digits); otherwise both lie near their Poisson modes.
    const double offset =
        walk.atLow && q.atLow ? closedOffset : logFactor + walk.logPeak - q.logPeak;
    return {offset, sum};
}

} // namespace

// s ∫_0^W e^ψ(w) dw, ψ(w) = x (1 - e^-w) - (s + extra) w, relative to the queue's largest term.
// Away from the first state that term's large logarithm cancels in closed form:
// ψ(w) - ln t_anchor = base - s g(z) - extra w, with z = (x/s) e^-w and g(z) = z - 1 - ln z.
Scaled withinIntegral(const QueueSums &q, double s, double x, double W, double extra) noexcept {
    const double c = s + extra;
    const double logXs = std::log1p((x - s) / s);
    const double base = -q.logPeak - stirlingError(s) - kLnSqrt2Pi - 0.5 * std::log(s);
    const auto exponent = [&](double w) {
        if (q.atLow) return -x * std::expm1(-w) - c * w;
        return base - s * expm1mx(logXs - w) - extra * w;
    };
    // ψ'(w) = x e^-w - c, ψ''(w) = -x e^-w: one largest point, the rest falls away from it.
    const double top = x > c ? std::fmin(W, std::log1p((x - c) / c)) : 0;
    const double peak = exponent(top);
    // The integral is at most s W e^peak: below the doubles' range, it is 0.
    if (peak + std::log(s * W) < -800) return {0, 0};
    double sum = 0;
    for (const double end : {W, 0.0}) {
        const double dir = end > top ? 1 : -1;
        double w = top;
        for (long panel = 0; dir * (end - w) > 0; ++panel) {
            if (panel > kMaxTerms) return {0, kNaN};
            const double curve = x * std::exp(-w);
            // Panels over which ψ changes by about 1 or less, and no wider than 1 while the
            // curved part of ψ still counts.
            double width = std::fmin(1 / std::fabs(curve - c), 1 / std::sqrt(curve));
            if (curve > 1e-17) width = std::fmin(width, 1.0);
            width = std::fmin(width, dir * (end - w));
            const double mid = w + dir * width / 2;
            double part = 0;
            for (std::size_t i = 0; i < kGaussNode.size(); ++i)
                for (const double side : {-1.0, 1.0})
                    part += kGaussWeight[i] *
                            std::exp(exponent(mid + side * kGaussNode[i] * width / 2) - peak);
            part *= width / 2;
            sum += part;
            w += dir * width;
            if (part < kNegligible * sum) break;
        }
    }
    return {peak + std::log(s), sum};
}

QueueSums queueSums(double s, double x, double places) noexcept {
    QueueSums q;
    const double logPlaces = places < kInf ? logPoissonAt(s + places, x, (s - x) + places) : -kInf;
    if (places == 0) {
        // Only the full state n, which blocks.
        q.atLow = true;
        q.logPeak = logPoisson(s, x);
        q.logBlocked = 0;
        return q;
    }
    double hPeak = 0, hUp = 0, hDown = 0;
    auto visit = [&](double j, double ratio, double weight, Step step) {
        double h; // sum 1 / (s + i), i = 1 .. j + 1
        switch (step) {
        case Step::Peak:
            hPeak = hUp = hDown = harmonic(s + 1, j + 1);
            h = hPeak;
            break;
        case Step::Up:
            hUp += 1 / (s + j + 1);
            h = hUp;
            break;
        case Step::Down:
            hDown -= 1 / (s + j + 2);
            h = hDown;
            break;
        default:
            h = harmonic(s + 1, j + 1);
        }
        const double t = ratio * weight;
        const double leave = (j + 1) / (s + j + 1);
        const double stay = s / (s + j + 1);
        const double virtualH = 1 / s + (h - 1 / (s + j + 1));
        q.total += t;
        q.abandon += t * leave;
        q.answered += t * stay;
        q.wait += t * stay * h;
        q.virtualWait += t * virtualH;
        return t > kNegligible * q.total || t * leave > kNegligible * q.abandon ||
               t * stay * h > kNegligible * q.wait || t * virtualH > kNegligible * q.virtualWait;
    };
    const Lattice lattice{s, x, 0, places - 1, s - x, (s - x) + (places - 1)};
    const Walk walk = walkPoisson(lattice, visit);
    q.ok = walk.ok;
    q.logPeak = walk.logPeak;
    q.jAnchor = walk.jAnchor;
    q.atLow = walk.atLow;
    q.logScale = walk.atLow ? 0 : walk.logPeak - logPoisson(s, x);
    // Next to the anchor, the full state's weight by its own ratio: two large logarithms would
    // lose the last digits.
    q.logBlocked = walk.atHigh ? std::log(x / (s + places)) : logPlaces - walk.logPeak;
    return q;
}

WithinSums withinSums(const QueueSums &q, double s, double x, double places, double W,
                      double lowRel, bool patientToo) noexcept {
    if (W == 0 || q.total == 0) return {0, 0};
    if (W == kInf) return {q.answered, patientToo ? q.total : 0};
    // A line limit that still counts where the late calls lie: the states one by one.
    if (places < kInf && q.logBlocked > -800)
        return boundWithinSums(q, s, x, places, W, lowRel, patientToo);
    const double y = x * std::exp(-W);
    WithinSums within{q.answered, patientToo ? q.total : 0};
    if (y > 0) {
        within.answered -=
            valueOf(upperSum(q, s + 1, y, std::log(s / x),
                             std::log(s / (s + 1)) - (s + 1) * W - x * std::expm1(-W)));
        if (patientToo)
            within.patient -= valueOf(upperSum(q, s, y, 0, -s * W - x * std::expm1(-W)));
    }
    // Where most waiting calls are late the difference has lost its digits: the calls within
    // the time directly.
    if (!(lowRel + within.answered >= kClose * (lowRel + q.answered)))
        within.answered = valueOf(withinIntegral(q, s, x, W, 1));
    if (patientToo && !(lowRel + within.patient >= kClose * (lowRel + q.total)))
        within.patient = valueOf(withinIntegral(q, s, x, W, 0));
    return within;
}

} // namespace queueing::detail
