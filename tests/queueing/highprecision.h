// SPDX-License-Identifier: MIT
// A 50-digit reference for the queueing tests: the M/M/n/N+M queue (real agents, a line limit
// or none, exponential or infinite patience) summed state by state in Boost.Multiprecision's
// cpp_bin_float_50. Nothing of the library's method is shared: no walk from the largest term,
// no closed form for a series, no integral; every state in its turn, from the states below the
// agents down to the last that counts, and the waiting states up to the lines or until they no
// longer count. A waiting call's chance to be answered within the time follows from its own
// phases (a negative binomial tail, or a Poisson tail without patience), each seeded once by
// Boost.Math's incomplete beta or gamma function at the top state and carried down by the
// recurrence of its terms.
#pragma once

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace queueingtest {

using Real = boost::multiprecision::cpp_bin_float_50;

struct XInput {
    double agents, erlangs, handle, patience, answer, lines; // patience, lines: +inf allowed
};

struct XOutput {
    Real probWait, probAbandon, serviceLevel, asa, occupancy;
    Real probBlock, serviceLevelAnswered, serviceLevelVirtual, asaVirtual;
};

namespace detail {

inline const Real kCounts("1e-70"); // a term below this share of its sum no longer counts

// States below n relative to the state n: p(k) / p(n) for k = n - 1, n - 2, ..., and for a
// fractional n the continuous part below its fraction f, Q(f, a) / (a^f e^-a / Γ(f + 1)).
inline Real BelowAgents(const Real &n, const Real &a) {
    Real sum = 0, weight = 1, k = n;
    while (k >= 1) {
        weight *= k / a;
        k -= 1;
        sum += weight;
        if (k < a && weight < kCounts * sum) return sum;
    }
    if (k > 0) {
        const Real poisson = exp(k * log(a) - a - boost::math::lgamma(k + 1));
        sum += weight * boost::math::gamma_q(k, a) / poisson;
    }
    return sum;
}

struct WaitingStates {
    std::vector<Real> weight; // t_j, j = 0 .. J - 1 (the calls that get a line and wait)
    Real blocked = 0;         // t_J, the full state (0 without a limit)
};

// Weights relative to the state n: ratio(j) = t_{j+1} / t_j; mode: where they stop rising.
template <class Ratio> WaitingStates Waiting(double places, const Real &mode, Ratio ratio) {
    WaitingStates w;
    Real t = 1, total = 0;
    for (long j = 0;; ++j) {
        if (places < std::numeric_limits<double>::infinity() && j == static_cast<long>(places)) {
            w.blocked = t;
            return w;
        }
        w.weight.push_back(t);
        total += t;
        if (std::isinf(places) && j > mode && t < kCounts * total) return w;
        t *= ratio(j);
    }
}

// sum over j of weight_j x factor(j) x P(X > j), the tail carried down from the top state:
// P(X > j - 1) = P(X > j) + P(X = j), P(X = j - 1) = P(X = j) / up(j - 1).
template <class Factor, class Up>
Real WithinSum(const std::vector<Real> &weight, Factor factor, const Real &topTail,
               const Real &topPmf, Up up) {
    Real sum = 0, tail = topTail, pmf = topPmf;
    for (long j = static_cast<long>(weight.size()) - 1; j >= 0; --j) {
        sum += weight[j] * factor(j) * tail;
        tail += pmf;
        if (j > 0) pmf /= up(j - 1);
    }
    return sum;
}

} // namespace detail

inline XOutput ReferenceX(const XInput &in) {
    using std::isinf;
    const Real a = in.erlangs, handle = in.handle;
    const Real n = std::min(in.agents, in.lines);
    const double places =
        isinf(in.lines) ? in.lines : std::floor(in.lines - std::min(in.agents, in.lines));
    const Real low = detail::BelowAgents(n, a);
    XOutput out;
    Real total = 0, abandon = 0, answered = 0, waitSeconds = 0, virtualSeconds = 0;
    Real answeredWithin = 0, patientWithin = 0;
    detail::WaitingStates w;
    if (isinf(in.patience)) {
        // Callers wait until answered: weights ρ^j, the wait of the (j + 1)-th completion at
        // rate n μ; within T when a Poisson count of mean n T / h exceeds j.
        const Real rho = a / n, beta = n * in.answer / handle;
        w = detail::Waiting(places, Real(0), [&](long) { return rho; });
        for (std::size_t j = 0; j < w.weight.size(); ++j) {
            total += w.weight[j];
            waitSeconds += w.weight[j] * (j + 1) * handle / n;
        }
        answered = total;
        virtualSeconds = waitSeconds;
        const long top = static_cast<long>(w.weight.size()) - 1;
        if (top >= 0 && in.answer > 0) {
            const Real topTail =
                isinf(in.answer) ? Real(1) : boost::math::gamma_p(Real(top + 1), beta);
            const Real topPmf =
                isinf(in.answer) ? Real(0)
                                 : exp(top * log(beta) - beta - boost::math::lgamma(Real(top + 1)));
            const auto up = [&](long i) { return beta / (i + 1); };
            answeredWithin = detail::WithinSum(
                w.weight, [](long) { return Real(1); }, topTail, topPmf, up);
        }
        patientWithin = answeredWithin;
    } else {
        const Real r = Real(in.patience) / handle, s = n * r, x = a * r;
        w = detail::Waiting(places, x - s, [&](long j) { return x / (s + j + 1); });
        Real h = 0, hv = 0; // sum 1/(s + i), i = 1 .. j + 1, and i = 0 .. j
        for (std::size_t j = 0; j < w.weight.size(); ++j) {
            h += 1 / (s + j + 1);
            hv += 1 / (s + j);
            const Real stay = s / (s + j + 1);
            total += w.weight[j];
            abandon += w.weight[j] * (j + 1) / (s + j + 1);
            answered += w.weight[j] * stay;
            waitSeconds += w.weight[j] * stay * h * in.patience;
            virtualSeconds += w.weight[j] * hv * in.patience;
        }
        const long top = static_cast<long>(w.weight.size()) - 1;
        const Real p = -boost::multiprecision::expm1(Real(-in.answer) / in.patience);
        const Real q = 1 - p;
        // Negative binomial with `failures` failures: P(K > j) = I_p(j + 1, failures).
        const auto within = [&](const Real &failures, auto factor) {
            if (in.answer == 0 || top < 0) return Real(0);
            if (isinf(in.answer)) {
                Real sum = 0;
                for (std::size_t j = 0; j < w.weight.size(); ++j)
                    sum += w.weight[j] * factor(static_cast<long>(j));
                return sum;
            }
            const Real topTail = boost::math::ibeta(Real(top + 1), failures, p);
            const Real topPmf =
                exp(boost::math::lgamma(failures + top) - boost::math::lgamma(failures) -
                    boost::math::lgamma(Real(top + 1)) + top * log(p) + failures * log(q));
            const auto up = [&](long i) { return p * (failures + i) / (i + 1); };
            return detail::WithinSum(w.weight, factor, topTail, topPmf, up);
        };
        answeredWithin = within(s + 1, [&](long j) { return s / (s + j + 1); });
        patientWithin = within(s, [](long) { return Real(1); });
    }
    const Real line = low + total;
    out.probBlock = w.blocked / (line + w.blocked);
    out.probWait = total / line;
    out.probAbandon = abandon / line;
    out.serviceLevel = (low + answeredWithin) / line;
    out.serviceLevelAnswered = (low + answeredWithin) / (low + answered);
    out.serviceLevelVirtual = (low + patientWithin) / line;
    out.asa = waitSeconds / (low + answered);
    out.asaVirtual = virtualSeconds / line;
    out.occupancy = a * (low + answered) / line * (1 - out.probBlock) / in.agents;
    return out;
}

} // namespace queueingtest
