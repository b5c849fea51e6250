// SPDX-License-Identifier: MIT
// The Erlang B recursion and the Erlang C tail, shared by the pure functions and by the solvers
// that carry the recursion from one candidate count to the next.
#pragma once

#include "trf1/faultguard.h"

#include <cstdint>

namespace trf1::detail {

// Threshold below which a probability is reported as 0 (the extended value nearest 1e-5).
inline constexpr long double kSnap = 0.00001L;
// Counts from here on are outside the 32-bit recursion counter; Erlang B reports 0 for them.
inline constexpr std::int64_t kCountLimit = std::int64_t{1} << 31;

// ClampRange(value, 0, 1) for a value known not to be a NaN.
inline float clamp01(float value) noexcept {
    float result = value;
    if (static_cast<long double>(value) < kSnap) result = 0;
    if (value > 1.0f) result = 1;
    return result;
}

// The Erlang B recursion d(i) = A d(i-1) / (A d(i-1) + i) with d(0) = 1, each d stored as a
// single. Advancing from count m to n runs exactly the steps a fresh run from 1 to n would run
// after m, so the value at n is bit-identical to a fresh computation.
class BRecursion {
public:
    explicit BRecursion(float traffic) noexcept
        : traffic_(traffic) {}

    void advanceTo(std::int64_t n) noexcept {
        const long double a = traffic_;
        float c = c_;
        float d = d_;
        for (std::int64_t i = count_ + 1; i <= n; ++i) {
            const long double t = a * static_cast<long double>(c);
            d = static_cast<float>(t / (t + static_cast<long double>(i)));
            c = d;
        }
        if (n > count_) count_ = n;
        c_ = c;
        d_ = d;
    }
    // The stored result so far: 0 while no step has run.
    float value() const noexcept { return d_; }

private:
    float traffic_;
    float c_ = 1;
    float d_ = 0;
    std::int64_t count_ = 0;
};

// Steps 3-4 of Erlang C from the Erlang B value: v = B / (rho B + (1 - rho)), rho = A / N
// formed from the untruncated count. Faults surface in the flags for the caller to judge.
inline float erlangCRaw(float blocking, float agents, float traffic) noexcept {
    const long double rho = static_cast<long double>(traffic) / static_cast<long double>(agents);
    const long double b = blocking;
    return narrow(b / (rho * b + (1.0L - rho)));
}

// ErlangC(n as a single, traffic) for rising n, carrying the Erlang B recursion from one
// candidate to the next; each value is bit-identical to a fresh ErlangC call. The caller's
// flags must be clear on entry (a fault of Erlang C is consumed here, as ErlangC would).
class DelayForStaff {
public:
    explicit DelayForStaff(float traffic) noexcept
        : traffic_(traffic)
        , recursion_(traffic) {}

    float operator()(std::int32_t n) noexcept {
        if (traffic_ < 0) return 0;
        const float agents = static_cast<float>(n);
        const auto count = static_cast<std::int64_t>(agents);
        float blocking = 0;
        if (count < kCountLimit) {
            recursion_.advanceTo(count);
            blocking = clamp01(recursion_.value());
        }
        float v = erlangCRaw(blocking, agents, traffic_);
        settle(v);
        if (endOnFault()) return 0;
        return clamp01(v);
    }

private:
    float traffic_;
    BRecursion recursion_;
};

} // namespace trf1::detail
