// SPDX-License-Identifier: MIT
// Independent references for the queueing tests, in long double: the birth-death chain of
// M/M/n+M summed state by state, and the Erlang B recursion for whole servers.
#pragma once

#include "queueing/queueing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace queueingtest {

// 1/B(n, a) = 1 + (n / a) / B(n - 1, a), from B(0, a) = 1.
inline long double ErlangBRecursion(int n, long double a) {
    long double inverse = 1;
    for (int k = 1; k <= n; ++k)
        inverse = 1 + inverse * k / a;
    return 1 / inverse;
}

// P(Binomial(trials, p) >= least).
inline long double BinomialTail(int trials, long double p, int least) {
    if (least <= 0) return 1;
    if (p == 0) return 0;
    const long double lp = std::log(p), lq = std::log1p(-p);
    long double sum = 0;
    for (int k = least; k <= trials; ++k)
        sum += std::exp(std::lgamma(trials + 1.0L) - std::lgamma(k + 1.0L) -
                        std::lgamma(trials - k + 1.0L) + k * lp + (trials - k) * lq);
    return sum;
}

// M/M/n+M by its states: p(k) ~ a^k / k! up to n, then p(n + j) = p(n + j - 1) x / (s + j) with
// s = n r and x = a r (r = patience / handle, n r whole). Each waiting caller's fate follows
// from the caller's own phases: with j ahead it is answered with probability s / (s + j + 1),
// and its offered wait tilted by e^-θV is the (j + 1)-th of s + j + 1 exponential lifetimes,
// so it is answered within T with probability s / (s + j + 1) x P(Bin(s + j + 1, 1 - e^-θT)
// >= j + 1).
inline queueing::Measures ChainMeasures(int n, long double a, long double r, long double handle,
                                        long double answer) {
    const long double s = n * r, x = a * r;
    const int whole = static_cast<int>(std::lround(s));
    std::vector<long double> w{1};
    for (int k = 1; k <= n; ++k)
        w.push_back(w.back() * a / k);
    long double peak = w.back();
    for (int j = 1;; ++j) {
        w.push_back(w.back() * x / (s + j));
        peak = std::fmax(peak, w.back());
        if (w.back() < 1e-40L * peak && x < s + j) break;
    }
    long double total = 0;
    for (const long double v : w)
        total += v;
    const long double p = -std::expm1(-answer / (r * handle));
    long double wait = 0, queue = 0, busy = 0, withinT = 0, waitAnswered = 0, answeredLater = 0;
    for (std::size_t k = 0; k < w.size(); ++k) {
        const long double pk = w[k] / total;
        const int i = static_cast<int>(k);
        busy += pk * std::min(i, n);
        if (i < n) {
            withinT += pk;
            continue;
        }
        const int j = i - n;
        wait += pk;
        queue += pk * j;
        const long double stay = s / (s + j + 1);
        long double h = 0;
        for (int m = 1; m <= j + 1; ++m)
            h += 1 / (s + m);
        answeredLater += pk * stay;
        waitAnswered += pk * stay * h * r * handle;
        withinT += pk * stay * BinomialTail(whole + j + 1, p, j + 1);
    }
    const long double abandon = queue / x; // θ E[Q] / λ
    const long double answered = 1 - wait + answeredLater;
    return {static_cast<double>(wait), static_cast<double>(abandon), static_cast<double>(withinT),
            static_cast<double>(waitAnswered / answered), static_cast<double>(busy / n)};
}

inline std::string Describe(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%a)", v, v);
    return text;
}

// |actual - expected| within relative * |expected|, or within absolute for values near 0.
inline testing::AssertionResult Near(double expected, double actual, double relative,
                                     double absolute) {
    const double diff = std::fabs(actual - expected);
    if (diff <= relative * std::fabs(expected) || diff <= absolute || expected == actual)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "expected " << Describe(expected) << "\n  computed " << Describe(actual)
           << "\n  relative error " << diff / std::fabs(expected);
}

} // namespace queueingtest
