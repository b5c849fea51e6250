// SPDX-License-Identifier: MIT
// Shared pieces of the queueing sources (not part of the public header): sums of Poisson terms
// walked outward from their largest term.
#pragma once

#include <cmath>
#include <limits>

namespace queueing::detail {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ln(y^k e^-y / Γ(k + 1)) for real k >= 0 and y >= 0, accurate in absolute terms to a few
// ulps of the larger of its two parts (Loader's saddle-point form).
double logPoisson(double k, double y) noexcept;

// ψ(a + count) - ψ(a) = sum of 1 / (a + i), i = 0 .. count - 1, for a > 0 and whole count >= 0.
double harmonic(double a, double count) noexcept;

// A positive quantity value = sum x e^logScale.
struct Scaled {
    double logScale = 0;
    double sum = 0;
};

// 1/B(n, a) - 1 = sum over k < n (k = n - 1, n - 2, ..., down to the fraction of n) of
// p(k) / p(n), p(k) = a^k / Γ(k + 1), for n >= 0 and a > 0.
Scaled lowSum(double n, double a) noexcept;

inline constexpr double kNegligible = 0x1p-60;
inline constexpr long kMaxSteps = 1L << 24;

// The largest term of p(c + j) = y^(c+j) e^-y / Γ(c + j + 1) over whole j in [jlo, jhi].
inline double peakIndex(double c, double y, double jlo, double jhi) noexcept {
    // p rises from k to k + 1 while k + 1 < y.
    const double j = std::ceil(y - 1 - c);
    return std::fmax(jlo, std::fmin(jhi, j));
}

// Walks the lattice k = c + j (whole j in [jlo, jhi], jhi may be +infinity) of the Poisson
// terms p(k) outward from the largest, calling visit(j, ratio, width) with
// ratio = p(c + j) / p(c + j*). Each visited point stands for width lattice points: 1 when
// walking term by term; when the peak is wide (sd = sqrt(y) >= 64) and lies far from both ends,
// every H-th point with width H = sd / 4 (the trapezoid rule, whose error for a term profile
// that smooth is below e^-300). visit returns false once its contribution is negligible.
// Returns ln p(c + j*); jstar receives j*.
template <class Visit>
double walkPoisson(double c, double y, double jlo, double jhi, Visit &visit,
                   double &jstar) noexcept {
    const double js = peakIndex(c, y, jlo, jhi);
    jstar = js;
    const double logPeak = logPoisson(c + js, y);
    visit(js, 1.0, 1.0);
    const double sd = std::sqrt(y);
    if (sd >= 64 && js - jlo >= 14 * sd && jhi - js >= 14 * sd) {
        const double h = std::floor(sd / 4);
        // The centre point already went in with width 1; it stands for h points.
        visit(js, 1.0, h - 1);
        for (double j = js + h; j < js + 64 * sd; j += h) {
            const double ratio = std::exp(logPoisson(c + j, y) - logPeak);
            if (!visit(j, ratio, h)) break;
        }
        for (double j = js - h; j > js - 64 * sd; j -= h) {
            const double ratio = std::exp(logPoisson(c + j, y) - logPeak);
            if (!visit(j, ratio, h)) break;
        }
        return logPeak;
    }
    double ratio = 1;
    long steps = 0;
    for (double j = js + 1; j <= jhi && steps < kMaxSteps; ++j, ++steps) {
        ratio *= y / (c + j);
        if (!visit(j, ratio, 1.0)) break;
    }
    ratio = 1;
    steps = 0;
    for (double j = js - 1; j >= jlo && steps < kMaxSteps; --j, ++steps) {
        ratio *= (c + j + 1) / y;
        if (!visit(j, ratio, 1.0)) break;
    }
    return logPeak;
}

} // namespace queueing::detail
