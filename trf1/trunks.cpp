// SPDX-License-Identifier: MIT
// Trunk solvers: blocking with retries, trunks for a blocking target, traffic for a target.
#include "trf1/recursion.h"
#include "trf1/trf1.h"

#include <cmath>

namespace trf1 {

using namespace detail;

namespace {

// Erlang B carries at most the trunk count, so a load whose answer lies beyond this many trunks
// is refused at once rather than searched for.
constexpr std::int32_t kMaxTrunks = 10'000'000;

} // namespace

float ErlangBRetry(float trunks, float traffic, float retryFraction) noexcept {
    const FaultGuard guard;
    settle(trunks, traffic, retryFraction);
    if (lt(trunks, 0) || FaultGuard::faulted()) return 0;
    if (lt(traffic, 0) || FaultGuard::faulted()) return 0;
    if (!(trunks < static_cast<float>(kCountLimit))) return 0;
    // Infinite traffic makes the first step inf/inf, the invalid fault.
    if (std::isinf(traffic)) return 0;
    const std::int64_t n = static_cast<std::int64_t>(trunks);
    const long double r = ClampRange(retryFraction, 0, 1);
    const long double a = traffic;
    float c = 1;
    float d = 0;
    for (std::int64_t i = 1; i <= n; ++i) {
        const long double k = static_cast<long double>(i);
        long double t = a * static_cast<long double>(c);
        d = static_cast<float>(t / (t + k));
        // Callers who retry raise this step's traffic by 1 / (1 - B r).
        const float f = narrow(1.0L / (1.0L - static_cast<long double>(d) * r));
        if (std::isinf(f)) break; // the division by zero has ended the computation
        t = a * static_cast<long double>(c) * static_cast<long double>(f);
        d = static_cast<float>(t / (t + k));
        c = d;
    }
    settle(d);
    // Retry 1 with a step rounding to a blocking of 1 divides by zero.
    if (FaultGuard::faulted()) return 0;
    return clamp01(d);
}

float TrunksForBlocking(float traffic, float blockingTarget) noexcept {
    const FaultGuard guard;
    settle(traffic, blockingTarget);
    if (lt(blockingTarget, 0) || FaultGuard::faulted()) return 0;
    if (lt(traffic, 0) || FaultGuard::faulted()) return 0;
    // Blocking never exceeds 1, so one trunk meets such a target whatever the traffic.
    if (blockingTarget >= 1) return 1;
    const long double least =
        static_cast<long double>(traffic) * (1.0L - static_cast<long double>(blockingTarget));
    if (least > kMaxTrunks) return 0;
    // Each candidate's blocking is ErlangB(n, traffic); the recursion runs once across them.
    BRecursion recursion(traffic);
    for (std::int32_t n = 1; n <= kMaxTrunks; ++n) {
        recursion.advanceTo(n);
        const float b = clamp01(recursion.value());
        if (b <= blockingTarget) return static_cast<float>(n);
    }
    return 0;
}

float TrafficForBlocking(float trunks, float blockingTarget) noexcept {
    const FaultGuard guard;
    settle(trunks, blockingTarget);
    const double count = static_cast<double>(truncate64(trunks));
    if (FaultGuard::faulted()) return 0;
    if (count < 1) return 0;
    if (lt(blockingTarget, 0) || FaultGuard::faulted()) return 0;

    // Bracket: the first of N, 2N, 4N, ... whose blocking reaches the target.
    double upper = count;
    float b = ErlangB(trunks, narrow(upper));
    while (lt(b, blockingTarget)) {
        upper = 2 * upper;
        const float trial = narrow(upper);
        // A target above 1 is never reached: the doubling ends in the overflow of the single.
        if (FaultGuard::faulted()) return 0;
        b = ErlangB(trunks, trial);
    }
    if (FaultGuard::faulted()) return 0;

    // First step: the least power of ten, at least 1, above a hundredth of the bracket.
    double step = 1;
    while (static_cast<long double>(upper) / 100.0L >= static_cast<long double>(step))
        step = static_cast<double>(10.0L * static_cast<long double>(step));
    float result = SearchTraffic(static_cast<float>(count), blockingTarget, narrow(step), 0);
    settle(result);
    return FaultGuard::faulted() ? 0.0f : result;
}

float SearchTraffic(float trunks, float blockingTarget, float firstStep,
                    float startTraffic) noexcept {
    const FaultGuard guard;
    settle(trunks, blockingTarget, firstStep, startTraffic);
    // Arithmetic on a NaN or infinite traffic or step raises nothing, and the walk would hand
    // it back as a traffic; it is refused as the invalid operation it stands for.
    if (!std::isfinite(firstStep) || !std::isfinite(startTraffic)) return 0;
    float x = startTraffic;
    if (eq(ErlangB(trunks, x), blockingTarget)) return FaultGuard::faulted() ? 0.0f : x;
    float step = firstStep;
    float candidate = startTraffic;
    for (int passes = 0; passes < 100 && !lt(step, kSnap); ++passes) {
        if (FaultGuard::faulted()) return 0;
        if (gt(ErlangB(trunks, candidate), blockingTarget)) {
            // Overshoot: refine the step and walk on from the last accepted traffic.
            step = narrow(static_cast<long double>(step) / 10.0L);
            candidate = x;
        }
        x = candidate;
        candidate = narrow(static_cast<long double>(candidate) + static_cast<long double>(step));
        settle(x, candidate, step);
    }
    settle(x);
    return FaultGuard::faulted() ? 0.0f : x;
}

} // namespace trf1
