// SPDX-License-Identifier: MIT
// Service-level sums of a queue whose line limit binds: the waiting states one by one.
//
// A caller who finds j waiting ahead gets an offered (virtual) wait V_j, the sum of phases with
// rates θ(s + i), i = 0 .. j: the (j + 1)-th of s + j exponential lifetimes of rate θ to end, so
// P(V_j > T) = P(K <= j) for K negative binomial with s failures and success probability
// p = 1 - e^-θT (P(K = i) = Γ(s + i) / (Γ(s) i!) p^i (1 - p)^s, real s allowed). The answered
// calls weigh the same event by e^-θV_j, which gives s / (s + j + 1) P(K' > j) within the time,
// K' with s + 1 failures. Without patience the wait is the (j + 1)-th of the agents' completions
// at rate n μ: P(V_j > T) = P(N <= j) for N Poisson with mean n μ T.
//
// The late sums (CDF, rising with j) are summed upward, the calls within the time (survival
// function, falling with j) downward, each from a point where the distribution's tail is summed
// directly: every running sum then only grows, and keeps its digits however small it is.
#include "queue.h"
#include "walk.h"

#include <algorithm>
#include <cmath>

namespace queueing::detail {

namespace {

struct NegativeBinomial {
    double r, p, q; // q = 1 - p
    double mean() const noexcept { return r * p / q; }
    // P(i + 1) / P(i)
    double ratio(double i) const noexcept { return p * (r + i) / (i + 1); }
    // ln P(i) = ln(r / (r + i)) + ln Bin(i; r + i, p), the binomial in Loader's saddle-point
    // form as a ratio of Poisson terms.
    double logPmf(double i) const noexcept {
        const double n = r + i;
        return std::log(r / n) + logPoisson(i, n * p) + logPoisson(r, n * q) - logPoisson(n, n);
    }
};

struct Poisson {
    double mu;
    double mean() const noexcept { return mu; }
    double ratio(double i) const noexcept { return mu / (i + 1); }
    double logPmf(double i) const noexcept { return logPoisson(i, mu); }
};

// ln P(K <= j) and ln P(K > j): below the mean the lower side summed term by term from j down
// (at most j + 1 terms, falling away below the mode), above it the upper side from j up (falling
// away past the mean); the other side is the complement, which keeps its digits there.
template <class Dist>
bool tails(const Dist &d, double j, long &budget, double &logLow, double &logHigh) noexcept {
    const double logPmf = d.logPmf(j);
    double term = 1, sum = 0;
    if (j >= d.mean()) {
        for (double i = j; term > kNegligible * sum; i += 1) {
            if (--budget < 0) return false;
            term *= d.ratio(i);
            sum += term;
        }
        logHigh = logPmf + std::log(sum);
        logLow = std::log1p(-std::exp(logHigh));
    } else {
        sum = 1;
        for (double i = j; i > 0 && term > kNegligible * sum; i -= 1) {
            if (--budget < 0) return false;
            term /= d.ratio(i - 1);
            sum += term;
        }
        logLow = logPmf + std::log(sum);
        logHigh = std::log1p(-std::exp(logLow));
    }
    return true;
}

// A value kept as value x e^scale, rescaled by 2^±500 so that it neither overflows nor underflows.
constexpr double kBig = 0x1p500;
constexpr double kLnBig = 346.57359027997265; // 500 ln 2

// sum over j = lo .. hi of w_j f_j P(K <= j), to a precision absolute relative to sum w_j f_j.
template <class Dist, class Weights, class Factor>
double lateSum(const Dist &d, const Weights &w, const Factor &f, double lo, double hi,
               long &budget) noexcept {
    double logLow = 0, logHigh = 0;
    if (!tails(d, lo, budget, logLow, logHigh)) return kNaN;
    // The CDF and the pmf on a common scale: the CDF may start below the doubles' range.
    if (logLow == -kInf) return 0; // every value lies beyond the lattice (no time to wait)
    double scale = logLow;
    double cdf = 1, pmf = std::exp(d.logPmf(lo) - scale);
    double unit = std::exp(scale);
    double t = std::exp(w.logAt(lo));
    double sum = 0;
    for (double j = lo; j <= hi; j += 1) {
        if (--budget < 0) return kNaN;
        sum += t * f(j) * cdf * unit;
        t *= w.up(j);
        pmf *= d.ratio(j);
        cdf += pmf;
        if (cdf > kBig) {
            cdf /= kBig;
            pmf /= kBig;
            scale += kLnBig;
            unit = std::exp(scale);
        }
    }
    return sum;
}

// sum over j = 0 .. hi of w_j f_j P(K > j), walked down from hi until the terms no longer
// count; relative to the anchor of the weights, to its own precision however small.
template <class Dist, class Weights, class Factor>
Scaled withinSum(const Dist &d, const Weights &w, const Factor &f, double hi,
                 long &budget) noexcept {
    double logLow = 0, logHigh = 0;
    if (!tails(d, hi, budget, logLow, logHigh)) return {0, kNaN};
    if (logHigh == -kInf) return {0, 0};
    double scaleS = logHigh, scaleT = w.logAt(hi);
    double surv = 1, pmf = std::exp(d.logPmf(hi) - scaleS), t = 1;
    double sum = 0, previous = kInf;
    for (double j = hi; j >= 0; j -= 1) {
        if (--budget < 0) return {0, kNaN};
        const double term = t * f(j) * surv;
        sum += term;
        if (term < previous && term <= kNegligible * sum) break;
        previous = term;
        if (j == 0) break;
        surv += pmf; // P(K > j - 1) = P(K > j) + P(K = j)
        pmf /= d.ratio(j - 1);
        t *= w.down(j);
        if (surv > kBig) {
            surv /= kBig;
            pmf /= kBig;
            sum /= kBig;
            previous /= kBig;
            scaleS += kLnBig;
        }
        if (t > kBig || t < 1 / kBig) {
            const double by = t > kBig ? kBig : 1 / kBig;
            t /= by;
            sum /= by;
            previous /= by;
            scaleT += std::log(by);
        }
    }
    return {scaleS + scaleT, sum};
}

// The lowest state whose weight still counts (within e^-60 of the anchor's): the weights rise
// up to the anchor, so halving finds it.
template <class Weights> double firstCounting(const Weights &w, double anchor) noexcept {
    if (w.logAt(0) >= -60) return 0;
    double out = 0, in = anchor; // weight below, at or above the bound
    while (in - out > 1) {
        const double mid = std::floor((out + in) / 2);
        (w.logAt(mid) >= -60 ? in : out) = mid;
    }
    return in;
}

// The waiting states' Poisson weights t_j relative to the queue's anchor.
struct PoissonWeights {
    double s, x, logPeak;
    double logAt(double j) const noexcept { return logPoissonAt(s + j, x, (s - x) + j) - logPeak; }
    double up(double j) const noexcept { return x / (s + j + 1); }
    double down(double j) const noexcept { return (s + j) / x; }
};

// Geometric weights ρ^j relative to their largest, at j = 0 (ρ <= 1) or j = top (ρ > 1).
struct GeometricWeights {
    double logRho, top, rho;
    double logAt(double j) const noexcept { return (logRho > 0 ? j - top : j) * logRho; }
    double up(double) const noexcept { return rho; }
    double down(double) const noexcept { return 1 / rho; }
};

} // namespace

WithinSums boundWithinSums(const QueueSums &q, double s, double x, double places, double W,
                           double lowRel, bool patientToo) noexcept {
    const double hi = places - 1;
    const double p = -std::expm1(-W);
    const NegativeBinomial patient{s, p, std::exp(-W)}, answered{s + 1, p, std::exp(-W)};
    const PoissonWeights weights{s, x, q.logPeak};
    const double lo = firstCounting(weights, std::fmin(hi, q.jAnchor));
    if (hi - lo >= kMaxTerms) return {kNaN, kNaN}; // more states count than may be summed
    const auto one = [](double) { return 1.0; };
    const auto stay = [s](double j) { return s / (s + j + 1); };
    long budget = kMaxTerms;
    WithinSums within{q.answered - lateSum(answered, weights, stay, lo, hi, budget),
                      patientToo ? q.total - lateSum(patient, weights, one, lo, hi, budget) : 0};
    // Where most calls are late the difference has lost its digits: the calls within the
    // time directly, unless the same calls without the limit (more of them) already fall
    // below the doubles' range.
    const auto direct = [&](const NegativeBinomial &d, auto factor, double extra) {
        const Scaled bound = withinIntegral(q, s, x, W, extra);
        if (bound.sum == 0 || bound.logScale + std::log(bound.sum) < -800) return 0.0;
        return valueOf(withinSum(d, weights, factor, hi, budget));
    };
    if (!(lowRel + within.answered >= kClose * (lowRel + q.answered)))
        within.answered = direct(answered, stay, 1);
    if (patientToo && !(lowRel + within.patient >= kClose * (lowRel + q.total)))
        within.patient = direct(patient, one, 0);
    if (budget < 0) return {kNaN, kNaN};
    return within;
}

Scaled geometricWithin(double logRho, double places, double mean, double total,
                       double lowRel) noexcept {
    // A limit out of reach: Erlang C's sum over all j, (1 - e^-mean (1 - ρ)) / (1 - ρ).
    if (logRho < 0 && places * logRho < -800) {
        const double gap = -std::expm1(logRho);
        return {0, -std::expm1(-mean * gap) / gap};
    }
    const double hi = places - 1;
    const GeometricWeights weights{logRho, hi, std::exp(logRho)};
    const Poisson wait{mean};
    const auto one = [](double) { return 1.0; };
    // The weights that count: all of them where ρ is near 1, those near their largest else.
    const double reach = std::fabs(logRho) > 0 ? 50 / std::fabs(logRho) : kInf;
    const double lo = logRho > 0 ? std::fmax(0, std::floor(hi - reach)) : 0;
    const double top = logRho > 0 ? hi : std::fmin(hi, std::ceil(reach));
    if (top - lo >= kMaxTerms) return {0, kNaN}; // more states count than may be summed
    long budget = kMaxTerms;
    const double late = lateSum(wait, weights, one, lo, top, budget);
    Scaled within{0, total - late};
    if (!(lowRel + within.sum >= kClose * (lowRel + total)))
        within = withinSum(wait, weights, one, hi, budget);
    if (budget < 0) return {0, kNaN};
    return within;
}

} // namespace queueing::detail
