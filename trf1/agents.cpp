// SPDX-License-Identifier: MIT
// Agent staffing: the two solvers and the four measures of a given staff.
#include "trf1/recursion.h"
#include "trf1/trf1.h"

#include <cmath>

namespace trf1 {

using namespace detail;

namespace {

struct Load {
    float u; // calls one agent handles in an hour
    float a; // traffic in Erlangs
};

Load loadOf(std::int32_t handleTime, float callsPerHour) noexcept {
    const float u = narrow(3600.0L / static_cast<long double>(handleTime));
    const float a = narrow(static_cast<long double>(callsPerHour) / static_cast<long double>(u));
    return {u, a};
}

// The traffic rounded half up, at least 1, raised until the occupancy is below 1. Returns 0
// when that staff exceeds kMaxStartingStaff or on a fault.
std::int32_t startingStaff(std::int32_t handleTime, float callsPerHour, float traffic) noexcept {
    const long double rounded =
        static_cast<long double>(handleTime) * static_cast<long double>(callsPerHour) / 3600.0L +
        0.5L;
    float r = static_cast<float>(truncate64(rounded));
    settle(r);
    if (FaultGuard::faulted()) return 0;
    if (r > static_cast<float>(kMaxStartingStaff)) return 0;
    std::int32_t n = r >= 1.0f ? static_cast<std::int32_t>(r) : 1;
    while (ge(narrow(static_cast<long double>(traffic) / n), 1.0L)) {
        if (n >= kMaxStartingStaff) return 0;
        ++n;
    }
    return n;
}

// e^((A - N) T / H), the factor of the service-level formula.
long double waitFactor(float traffic, long double staff, float answerTime,
                       std::int32_t handleTime) noexcept {
    return std::exp((static_cast<long double>(traffic) - staff) *
                    static_cast<long double>(answerTime) / static_cast<long double>(handleTime));
}

} // namespace

std::int32_t AgentsForServiceLevel(std::int32_t handleTime, float serviceLevelTarget,
                                   float answerTime, float callsPerHour) noexcept {
    const FaultGuard guard;
    settle(handleTime, serviceLevelTarget, answerTime, callsPerHour);
    float target = serviceLevelTarget;
    if (gt(target, 1)) target = 1;
    const Load load = loadOf(handleTime, callsPerHour);
    std::int32_t n = startingStaff(handleTime, callsPerHour, load.a);
    if (n == 0 || FaultGuard::faulted()) return 0;
    const std::int32_t budget = 100 * n;
    DelayForStaff delay(load.a);
    for (std::int32_t k = 1; k <= budget; ++k) {
        const float p = delay(n);
        float sl = narrow(1.0L - static_cast<long double>(p) *
                                     waitFactor(load.a, n, answerTime, handleTime));
        settle(sl);
        if (lt(sl, 0)) sl = 0;
        if (FaultGuard::faulted()) return 0;
        if (ge(sl, target) || gt(sl, 0.99999L)) break;
        if (FaultGuard::faulted()) return 0;
        if (k < budget && n < INT32_MAX) ++n; // the stop tests end the loop long before
    }
    return n;
}

std::int32_t AgentsForASA(std::int32_t handleTime, float asaTarget, float callsPerHour) noexcept {
    const FaultGuard guard;
    settle(handleTime, asaTarget, callsPerHour);
    float target = asaTarget;
    if (lt(target, 0)) target = 1;
    const Load load = loadOf(handleTime, callsPerHour);
    std::int32_t n = startingStaff(handleTime, callsPerHour, load.a);
    if (n == 0 || FaultGuard::faulted()) return 0;
    const std::int32_t budget = 100 * n;
    DelayForStaff delay(load.a);
    for (std::int32_t k = 1; k <= budget; ++k) {
        const long double staff = n;
        const float rho = narrow(static_cast<long double>(load.a) / staff);
        const float p = delay(n);
        float w = narrow(static_cast<long double>(p) / (staff * static_cast<long double>(load.u) *
                                                        (1.0L - static_cast<long double>(rho))));
        settle(w);
        if (FaultGuard::faulted()) return 0;
        if (le(static_cast<long double>(w) * 3600.0L, target)) break;
        if (FaultGuard::faulted()) return 0;
        if (k < budget && n < INT32_MAX) ++n;
    }
    return n;
}

float AverageSpeedOfAnswer(std::int32_t handleTime, float staff, float callsPerHour) noexcept {
    const FaultGuard guard;
    settle(handleTime, staff, callsPerHour);
    float n = staff;
    if (le(n, 0)) n = 1;
    const Load load = loadOf(handleTime, callsPerHour);
    const float rho = narrow(static_cast<long double>(load.a) / static_cast<long double>(n));
    const bool overloaded = ge(rho, 1);
    if (FaultGuard::faulted()) return 0;
    if (overloaded) return 999999.0f;
    const float p = ErlangC(n, load.a);
    const float w = narrow(static_cast<long double>(p) /
                           (static_cast<long double>(n) * static_cast<long double>(load.u) *
                            (1.0L - static_cast<long double>(rho))));
    float asa = narrow(static_cast<long double>(w) * 3600.0L);
    settle(asa);
    return FaultGuard::faulted() ? 0.0f : asa;
}

float ProbabilityDelayed(std::int32_t handleTime, float staff, float callsPerHour) noexcept {
    const FaultGuard guard;
    settle(handleTime, staff, callsPerHour);
    const Load load = loadOf(handleTime, callsPerHour);
    float p = ClampRange(ErlangC(staff, load.a), 0, 1);
    settle(p);
    return FaultGuard::faulted() ? 0.0f : p;
}

float ServiceLevel(std::int32_t handleTime, float staff, float answerTime,
                   float callsPerHour) noexcept {
    const FaultGuard guard;
    settle(handleTime, staff, answerTime, callsPerHour);
    const Load load = loadOf(handleTime, callsPerHour);
    // Formed only for its fault: zero staff divides by zero here.
    float rho = narrow(static_cast<long double>(load.a) / static_cast<long double>(staff));
    settle(rho);
    if (FaultGuard::faulted()) return 0;
    const float p = ErlangC(staff, load.a);
    const float sl = narrow(1.0L - static_cast<long double>(p) *
                                       waitFactor(load.a, staff, answerTime, handleTime));
    float result = ClampRange(sl, 0, 1);
    settle(result);
    return FaultGuard::faulted() ? 0.0f : result;
}

float AgentOccupancy(std::int32_t handleTime, float staff, float callsPerHour) noexcept {
    const FaultGuard guard;
    settle(handleTime, staff, callsPerHour);
    const Load load = loadOf(handleTime, callsPerHour);
    const float rho = narrow(static_cast<long double>(load.a) / static_cast<long double>(staff));
    float result = ClampRange(rho, 0, 1);
    settle(result);
    return FaultGuard::faulted() ? 0.0f : result;
}

} // namespace trf1
