// SPDX-License-Identifier: MIT
// Poisson terms in logarithmic form, digamma differences and the Erlang B series for a real
// number of servers.
#include "detail.h"
#include "walk.h"

#include <cmath>

namespace queueing::detail {

namespace {

// k ln(k / y) + y - k >= 0 at k = y + d, without cancellation when k is close to y; k > 0,
// y > 0.
double deviance(double k, double y, double d) noexcept {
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
    // Far from y: the offset itself where k is not far below y, k's own logarithm where it is
    // (there k is small enough to be exact).
    const double ratio = d / y;
    if (d > -0.5 * y && std::isfinite(ratio)) return k * std::log1p(ratio) - d;
    const double q = k / y;
    const double logQ =
        std::isnormal(q) && std::isfinite(q) ? std::log(q) : std::log(k) - std::log(y);
    return k * logQ - d;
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

double expm1mx(double u) noexcept {
    if (std::fabs(u) >= 0.1) return std::expm1(u) - u;
    double term = u * u / 2;
    double sum = term;
    for (int k = 3; k < 20; ++k) {
        term *= u / k;
        const double next = sum + term;
        if (next == sum) break;
        sum = next;
    }
    return sum;
}

double logPoissonAt(double k, double y, double d) noexcept {
    if (k == 0) return -y;
    if (y == 0) return -kInf;
    return -stirlingError(k) - deviance(k, y, d) - kLnSqrt2Pi - 0.5 * std::log(k);
}

double logPoisson(double k, double y) noexcept {
    return logPoissonAt(k, y, k - y);
}

double digammaDiff(double a, double b) noexcept {
    const double count = b - a;
    if (count <= 64 && count == std::floor(count)) {
        double sum = 0;
        for (double i = count - 1; i >= 0; --i)
            sum += 1 / (a + i);
        return sum;
    }
    // Move both up to 20 or more (ψ(z) = ψ(z + 1) - 1/z), then
    // ψ(z) = ln z - 1/(2z) - sum B2k / (2k z^2k).
    double head = 0;
    for (; a < 20; a += 1)
        head += 1 / a;
    for (; b < 20; b += 1)
        head -= 1 / b;
    const auto tail = [](double z) {
        const double z2 = 1 / (z * z);
        return -0.5 / z -
               z2 * (1.0 / 12 - z2 * (1.0 / 120 - z2 * (1.0 / 252 - z2 * (1.0 / 240 - z2 / 132))));
    };
    return head + std::log1p((b - a) / a) + tail(b) - tail(a);
}

Scaled lowSum(double n, double a) noexcept {
    const double m = std::floor(n);
    const double f = n - m;
    const double below = f > 0 ? fractionTail(f, a) : 0;
    if (m == 0) return {0, below};
    // Terms p(f + j) / p(n) for j = 0 .. m - 1; below the lowest (j = 0) lies the whole series
    // from f down, (1/B(f, a) - 1) p(f).
    double sum = 0;
    auto visit = [&](double, double ratio, double weight, Step) {
        const double term = ratio * weight;
        sum += term;
        return term > kNegligible * sum;
    };
    const Lattice lattice{f, a, 0, m - 1, f - a, (n - a) - 1};
    const Walk walk = walkPoisson(lattice, visit);
    if (!walk.ok) return {0, kNaN};
    if (below > 0) sum += below * std::exp(logPoisson(f, a) - walk.logPeak);
    const double logScale = walk.atHigh ? std::log(n / a) : walk.logPeak - logPoisson(n, a);
    return {logScale, sum};
}

} // namespace queueing::detail
