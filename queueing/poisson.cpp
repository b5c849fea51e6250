// SPDX-License-Identifier: MIT
// Poisson terms in logarithmic form, the harmonic sums of the waiting time and the Erlang B
// series for a real number of servers.
#include "detail.h"

#include <cmath>

namespace queueing::detail {

namespace {

constexpr double kLnSqrt2Pi = 0.918938533204672741780329736406;

// ln Γ(k + 1) - (k + 1/2) ln k + k - ln sqrt(2π), the error of Stirling's formula, k > 0.
double stirlingError(double k) noexcept {
    constexpr double s0 = 1.0 / 12, s1 = 1.0 / 360, s2 = 1.0 / 1260, s3 = 1.0 / 1680,
                     s4 = 1.0 / 1188;
    if (k > 15) {
        const double k2 = 1 / (k * k);
        if (k > 500) return (s0 - s1 * k2) / k;
        if (k > 80) return (s0 - (s1 - s2 * k2) * k2) / k;
        if (k > 35) return (s0 - (s1 - (s2 - s3 * k2) * k2) * k2) / k;
        return (s0 - (s1 - (s2 - (s3 - s4 * k2) * k2) * k2) * k2) / k;
    }
    int sign = 0;
    return lgamma_r(k + 1, &sign) - (k + 0.5) * std::log(k) + k - kLnSqrt2Pi;
}

// k ln(k / y) + y - k >= 0, without cancellation when k is close to y; k > 0, y > 0.
double deviance(double k, double y) noexcept {
    const double d = k - y;
    if (std::fabs(d) < 0.1 * (k + y)) {
        double v = d / (k + y);
        double s = d * v;
        double term = 2 * k * v;
        v *= v;
        for (int j = 1; j < 200; ++j) {
            term *= v;
            const double next = s + term / (2 * j + 1);
            if (next == s) break;
            s = next;
        }
        return s;
    }
    const double q = k / y;
    const double logQ =
        std::isnormal(q) && std::isfinite(q) ? std::log(q) : std::log(k) - std::log(y);
    return k * logQ + y - k;
}

// 1/B(f, a) - 1 = f e^a Γ(f, a) / a^f for 0 < f < 1 and a > 0: the part of the Erlang B series
// below one server, which the continuous extension adds for a fractional count.
double fractionTail(double f, double a) noexcept {
    if (a >= 1) {
        // Legendre's continued fraction for e^a Γ(f, a) / a^f (modified Lentz).
        constexpr double tiny = 1e-300;
        double b = a + 1 - f;
        double c = 1 / tiny;
        double d = 1 / b;
        double h = d;
        for (int i = 1; i < 10000; ++i) {
            const double an = -i * (i - f);
            b += 2;
            d = an * d + b;
            if (std::fabs(d) < tiny) d = tiny;
            c = b + an / c;
            if (std::fabs(c) < tiny) c = tiny;
            d = 1 / d;
            const double delta = d * c;
            h *= delta;
            if (std::fabs(delta - 1) < 1e-17) break;
        }
        return f * h;
    }
    // e^a Γ(f + 1) / a^f - sum a^k / ((f + 1)(f + 2)...(f + k)), k >= 0.
    double term = 1;
    double sum = 1;
    for (int k = 1; k < 200 && term > 1e-18 * sum; ++k) {
        term *= a / (f + k);
        sum += term;
    }
    return std::exp(a - f * std::log(a)) * std::tgamma(f + 1) - sum;
}

} // namespace

double logPoisson(double k, double y) noexcept {
    if (k == 0) return -y;
    if (y == 0) return -kInf;
    return -stirlingError(k) - deviance(k, y) - kLnSqrt2Pi - 0.5 * std::log(k);
}

double harmonic(double a, double count) noexcept {
    if (count <= 64) {
        double sum = 0;
        for (double i = count - 1; i >= 0; --i)
            sum += 1 / (a + i);
        return sum;
    }
    // Move a up to 20 or more, then ψ(z) = ln z - 1/(2z) - sum B2k / (2k z^2k).
    double head = 0;
    while (a < 20 && count > 0) {
        head += 1 / a;
        a += 1;
        count -= 1;
    }
    const double b = a + count;
    const auto tail = [](double z) {
        const double z2 = 1 / (z * z);
        return -0.5 / z -
               z2 * (1.0 / 12 - z2 * (1.0 / 120 - z2 * (1.0 / 252 - z2 * (1.0 / 240 - z2 / 132))));
    };
    return head + std::log1p(count / a) + tail(b) - tail(a);
}

Scaled lowSum(double n, double a) noexcept {
    const double m = std::floor(n);
    const double f = n - m;
    const double below = f > 0 ? fractionTail(f, a) : 0;
    if (m == 0) return {0, below};
    // Terms p(f + j) / p(n) for j = 0 .. m - 1; the lowest (j = 0) stands for the whole series
    // from f down, 1/B(f, a) = 1 + below.
    double sum = 0;
    auto visit = [&](double j, double ratio, double width) {
        const double term = ratio * width * (j == 0 ? 1 + below : 1);
        sum += term;
        return term > kNegligible * sum;
    };
    double jstar = 0;
    const double logPeak = walkPoisson(f, a, 0, m - 1, visit, jstar);
    const double logScale = jstar == m - 1 ? std::log(n / a) : logPeak - logPoisson(n, a);
    return {logScale, sum};
}

} // namespace queueing::detail
