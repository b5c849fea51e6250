// SPDX-License-Identifier: MIT
// Shared pieces of the queueing sources (not part of the public header): Poisson terms in
// logarithmic form, digamma differences and the Erlang B series below the servers.
#pragma once

#include <cmath>
#include <limits>

namespace queueing::detail {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A term below this share of its sum no longer counts.
inline constexpr double kNegligible = 0x1p-60;

// ln Γ(k + 1) - (k + 1/2) ln k + k - ln sqrt(2π), the error of Stirling's formula, k > 0.
double stirlingError(double k) noexcept;

inline constexpr double kLnSqrt2Pi = 0.918938533204672741780329736406;

// e^u - 1 - u without cancellation.
double expm1mx(double u) noexcept;

// ln(y^k e^-y / Γ(k + 1)) for real k >= 0 and y >= 0, accurate in absolute terms to a few
// ulps of the larger of its two parts (Loader's saddle-point form).
double logPoisson(double k, double y) noexcept;

// The same at k = y + d, for a point whose offset d from the mean is known more exactly than
// k itself (k > 2^53 has no room for units); k is still used where it is small.
double logPoissonAt(double k, double y, double d) noexcept;

// ψ(b) - ψ(a) for real 0 < a <= b: the sum of 1 / (a + i), i = 0 .. b - a - 1, when b - a is whole.
double digammaDiff(double a, double b) noexcept;

// ψ(a + count) - ψ(a) = sum of 1 / (a + i), i = 0 .. count - 1, for a > 0 and count >= 0.
inline double harmonic(double a, double count) noexcept {
    return digammaDiff(a, a + count);
}

// A positive quantity value = sum x e^logScale; a NaN sum marks a sum that could not be taken.
struct Scaled {
    double logScale = 0;
    double sum = 0;
};

// Its value, where the scale alone would leave the doubles' range and the product would not.
inline double valueOf(const Scaled &v) noexcept {
    return v.sum > 0 ? std::exp(v.logScale + std::log(v.sum)) : v.sum;
}

// 1/B(n, a) - 1 = sum over k < n (k = n - 1, n - 2, ..., down to the fraction of n) of
// p(k) / p(n), p(k) = a^k / Γ(k + 1), for n >= 0 and a > 0.
Scaled lowSum(double n, double a) noexcept;

} // namespace queueing::detail
