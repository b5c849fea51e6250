// SPDX-License-Identifier: MIT
// The floating-point flag guard of the numeric libraries (trf1, queueing): every public
// function holds one, so its caller's <cfenv> exception flags are left exactly as they were,
// whatever the computation raised on the way.
#pragma once

#include <cfenv>

namespace fpguard {

class FlagGuard {
public:
    // Clear: the computation starts with no flag raised, so that a flag found raised later is
    // its own (trf1 judges faults by the flags). AsIs: the flags are only restored at the end.
    enum class Start { AsIs, Clear };

    explicit FlagGuard(Start start = Start::AsIs) noexcept {
        fegetexceptflag(&saved_, FE_ALL_EXCEPT);
        if (start == Start::Clear) feclearexcept(FE_ALL_EXCEPT);
    }
    ~FlagGuard() { fesetexceptflag(&saved_, FE_ALL_EXCEPT); }
    FlagGuard(const FlagGuard &) = delete;
    FlagGuard &operator=(const FlagGuard &) = delete;

private:
    fexcept_t saved_{};
};

// Compiler barrier: the values are treated as read and rewritten here, so no computation that
// produces them can sink below, and none that consumes them can rise above, this point (a flag
// test, or the guard's restoring the caller's flags).
template <class T> inline void settleOne(T &value) noexcept {
    __asm__ __volatile__("" : "+m"(value) : : "memory");
}
template <class... T> inline void settle(T &...values) noexcept {
    (settleOne(values), ...);
}

} // namespace fpguard
