// SPDX-License-Identifier: MIT
// The solvers written the straightforward way: every candidate calls the public ErlangB or
// ErlangC afresh, as the model states them. The library's one-pass solvers must agree with
// these bit for bit; they are far slower, so only modest loads go through them.
#pragma once

#include "trf1/trf1.h"

#include <cfenv>
#include <cmath>
#include <cstdint>

namespace plain {

constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Saves and clears the caller's flags, restores them on exit; the value barrier keeps each
// computation ahead of the flag test that judges it.
struct Flags {
    fexcept_t saved{};
    Flags() {
        fegetexceptflag(&saved, FE_ALL_EXCEPT);
        feclearexcept(FE_ALL_EXCEPT);
    }
    ~Flags() { fesetexceptflag(&saved, FE_ALL_EXCEPT); }
    template <class T> static bool faultAfter(T &value) {
        __asm__ __volatile__("" : "+m"(value) : : "memory");
        return fetestexcept(kFaults) != 0;
    }
};

inline bool isNan(long double a, long double b) {
    return std::isnan(a) || std::isnan(b);
}

inline float store(long double x) {
    if (std::isfinite(x) && std::fabs(x) >= 0x1.ffffffp127L) feraiseexcept(FE_OVERFLOW);
    return std::isfinite(x) && std::fabs(x) >= 0x1.ffffffp127L ? HUGE_VALF : static_cast<float>(x);
}

struct Start {
    float u = 0, a = 0;
    std::int32_t n = 0; // 0: refused or faulted
};

inline Start start(std::int32_t h, float c) {
    Start s;
    s.u = store(3600.0L / h);
    s.a = store(static_cast<long double>(c) / s.u);
    const long double rounded = static_cast<long double>(h) * c / 3600.0L + 0.5L;
    if (std::isnan(rounded) || !(std::fabs(rounded) < 0x1p63L)) return s;
    float r = static_cast<float>(static_cast<std::int64_t>(rounded));
    if (Flags::faultAfter(r) || r > 21474836.0f) return s;
    std::int32_t n = r >= 1 ? static_cast<std::int32_t>(r) : 1;
    while (store(static_cast<long double>(s.a) / n) >= 1) {
        if (n >= 21474836) return s;
        ++n;
    }
    s.n = n;
    return s;
}

inline std::int32_t AgentsForServiceLevel(std::int32_t h, float target, float t, float c) {
    const Flags flags;
    if (std::isnan(target)) return 0;
    if (target > 1) target = 1;
    const Start s = start(h, c);
    std::int32_t n = s.n;
    if (n == 0) return 0;
    const std::int32_t budget = 100 * n;
    for (std::int32_t k = 1; k <= budget; ++k) {
        const float p = trf1::ErlangC(static_cast<float>(n), s.a);
        float sl = store(1.0L - p * std::exp((static_cast<long double>(s.a) - n) * t / h));
        if (Flags::faultAfter(sl) || isNan(sl, target)) return 0;
        if (sl < 0) sl = 0;
        if (sl >= target || sl > 0.99999L) break;
        if (k < budget) ++n;
    }
    return n;
}

inline std::int32_t AgentsForASA(std::int32_t h, float target, float c) {
    const Flags flags;
    if (std::isnan(target)) return 0;
    if (target < 0) target = 1;
    const Start s = start(h, c);
    std::int32_t n = s.n;
    if (n == 0) return 0;
    const std::int32_t budget = 100 * n;
    for (std::int32_t k = 1; k <= budget; ++k) {
        const float rho = store(static_cast<long double>(s.a) / n);
        const float p = trf1::ErlangC(static_cast<float>(n), s.a);
        float w = store(p / (static_cast<long double>(n) * s.u * (1.0L - rho)));
        if (Flags::faultAfter(w) || std::isnan(w)) return 0;
        if (w * 3600.0L <= target) break;
        if (k < budget) ++n;
    }
    return n;
}

inline float TrunksForBlocking(float traffic, float target) {
    if (std::isnan(target) || target < 0) return 0;
    if (std::isnan(traffic) || traffic < 0) return 0;
    if (target < 1 && static_cast<long double>(traffic) * (1.0L - target) > 10'000'000) return 0;
    for (std::int32_t n = 1; n <= 10'000'000; ++n)
        if (trf1::ErlangB(static_cast<float>(n), traffic) <= target) return static_cast<float>(n);
    return 0;
}

} // namespace plain
