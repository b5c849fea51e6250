// SPDX-License-Identifier: MIT
// Floating-point fault handling shared by the trf1 sources (not part of the public header).
// A fault (invalid, divide-by-zero, overflow) is detected through the <cfenv> flags; every
// public function holds one FaultGuard so its caller's flags are left exactly as they were.
// Below that guard the computations test the flags and clear a fault they have judged, so the
// next computation starts clean without saving and restoring the environment again.
#pragma once

#include "fpguard/fpguard.h"

#include <cfenv>
#include <cmath>
#include <cstdint>

namespace trf1::detail {

inline constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

using fpguard::settle;

// The caller's flags saved and cleared on entry, restored on exit; faulted() reads the flags
// this computation raised.
class FaultGuard {
public:
    FaultGuard() noexcept = default;

    // True once any fault has been raised since the guard was made (or last cleared).
    static bool faulted() noexcept {
        __asm__ __volatile__("" : : : "memory");
        return fetestexcept(kFaults) != 0;
    }
    static void clear() noexcept { feclearexcept(kFaults); }

private:
    fpguard::FlagGuard flags_{fpguard::FlagGuard::Start::Clear};
};

// Under a guard: true when the computation so far has faulted, and then clears the fault flags
// so the next computation starts as clean as under a guard of its own.
inline bool endOnFault() noexcept {
    if (!FaultGuard::faulted()) return false;
    FaultGuard::clear();
    return true;
}

inline void raise(int fault) noexcept {
    __asm__ __volatile__("" : : : "memory");
    feraiseexcept(fault);
}

// Ordered comparisons in which a NaN operand is the invalid-operation fault, as on the x87.
inline bool unordered(long double a, long double b) noexcept {
    if (std::isunordered(a, b)) {
        raise(FE_INVALID);
        return true;
    }
    return false;
}
inline bool lt(long double a, long double b) noexcept {
    return !unordered(a, b) && a < b;
}
inline bool le(long double a, long double b) noexcept {
    return !unordered(a, b) && a <= b;
}
inline bool gt(long double a, long double b) noexcept {
    return !unordered(a, b) && a > b;
}
inline bool ge(long double a, long double b) noexcept {
    return !unordered(a, b) && a >= b;
}
inline bool eq(long double a, long double b) noexcept {
    return !unordered(a, b) && a == b;
}

// Store into single precision. A finite value that rounds beyond the single range is the
// overflow fault (tested here so the conversion itself is always in range).
inline float narrow(long double x) noexcept {
    constexpr long double kEdge = 0x1.ffffffp127L; // halfway between FLT_MAX and 2^128
    if (std::fabs(x) >= kEdge && std::isfinite(x)) {
        raise(FE_OVERFLOW);
        return x > 0 ? HUGE_VALF : -HUGE_VALF;
    }
    return static_cast<float>(x);
}

// Truncation toward zero into a 64-bit integer; a value outside its range (or a NaN) is the
// invalid-operation fault and gives 0.
inline std::int64_t truncate64(long double x) noexcept {
    constexpr long double kLimit = 0x1p63L;
    if (!(x > -kLimit - 1 && x < kLimit)) {
        raise(FE_INVALID);
        return 0;
    }
    return static_cast<std::int64_t>(x);
}

} // namespace trf1::detail
