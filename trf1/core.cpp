// SPDX-License-Identifier: MIT
// ClampRange, Erlang B and Erlang C.
#include "trf1/recursion.h"
#include "trf1/trf1.h"
#include "trf1/unguarded.h"

#include <cmath>

namespace trf1 {

using namespace detail;

namespace detail {

float clampRange(float value, float low, float high) noexcept {
    settle(value, low, high);
    float result = value;
    if (lt(value, static_cast<long double>(low) + kSnap)) result = low;
    // Tested against the value, not the result above: the high bound wins when both hold.
    if (gt(value, high)) result = high;
    settle(result);
    return endOnFault() ? 0.0f : result;
}

float erlangB(float trunks, float traffic) noexcept {
    settle(trunks, traffic);
    if (lt(trunks, 0) || endOnFault()) return 0;
    if (lt(traffic, 0) || endOnFault()) return 0;
    // Covers infinity too; only finite non-negative counts below 2^31 run the recursion.
    if (!(trunks < static_cast<float>(kCountLimit))) return 0;
    // Infinite traffic makes the first step inf/inf, the invalid fault: no need to run on.
    if (std::isinf(traffic)) return 0;
    BRecursion recursion(traffic);
    recursion.advanceTo(static_cast<std::int64_t>(trunks));
    float d = recursion.value();
    settle(d);
    if (endOnFault()) return 0;
    return clamp01(d);
}

float erlangC(float agents, float traffic) noexcept {
    settle(agents, traffic);
    if (lt(agents, 0) || endOnFault()) return 0;
    if (lt(traffic, 0) || endOnFault()) return 0;
    const float blocking = erlangB(agents, traffic);
    float v = erlangCRaw(blocking, agents, traffic);
    settle(v);
    // Zero agents divide by zero (0/0 with zero traffic too).
    if (endOnFault()) return 0;
    return clamp01(v);
}

} // namespace detail

float ClampRange(float value, float low, float high) noexcept {
    const FaultGuard guard;
    return clampRange(value, low, high);
}

float ErlangB(float trunks, float traffic) noexcept {
    const FaultGuard guard;
    return erlangB(trunks, traffic);
}

float ErlangC(float agents, float traffic) noexcept {
    const FaultGuard guard;
    return erlangC(agents, traffic);
}

} // namespace trf1
