// SPDX-License-Identifier: MIT
// Agent staffing: the two solvers, the four measures of a given staff, and both together from
// one Erlang B pass.
//
// Every computation below the public functions runs under the one FaultGuard of its public
// function: it expects the fault flags clear and leaves them clear, a fault of its own having
// ended it with its failure value (see unguarded.h).
#include "trf1/recursion.h"
#include "trf1/trf1.h"
#include "trf1/unguarded.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace trf1 {

using namespace detail;

namespace {

struct Load {
    float u; // calls one agent handles in an hour
    float a; // traffic in Erlangs
};

// A fault here (a handle time of 0) is left in the flags for the caller to judge.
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

// The measures of a staff for a load computed without a fault, each given delay, that is
// ErlangC(staff, load.a), so one Erlang B pass serves all of them.

float serviceLevelOf(std::int32_t handleTime, float staff, float answerTime, const Load &load,
                     float delay) noexcept {
    // Formed only for its fault: zero staff divides by zero here.
    float rho = narrow(static_cast<long double>(load.a) / static_cast<long double>(staff));
    settle(rho);
    if (endOnFault()) return 0;
    float sl = narrow(1.0L - static_cast<long double>(delay) *
                                 waitFactor(load.a, staff, answerTime, handleTime));
    settle(sl);
    if (endOnFault()) return 0;
    return clampRange(sl, 0, 1);
}

// delay may be left out: it is then computed only when the staff is neither overloaded nor
// replaced, as AverageSpeedOfAnswer does.
float averageSpeedOfAnswerOf(float staff, const Load &load,
                             std::optional<float> delay = std::nullopt) noexcept {
    float n = staff;
    const bool noStaff = le(n, 0);
    if (noStaff) n = 1;
    const float rho = narrow(static_cast<long double>(load.a) / static_cast<long double>(n));
    const bool overloaded = ge(rho, 1);
    if (endOnFault()) return 0;
    if (overloaded) return 999999.0f;
    // A staff of 0 or less counts as 1 agent, whose Erlang C is a pass of one step.
    const float p = noStaff || !delay ? erlangC(n, load.a) : *delay;
    const float w = narrow(static_cast<long double>(p) /
                           (static_cast<long double>(n) * static_cast<long double>(load.u) *
                            (1.0L - static_cast<long double>(rho))));
    float asa = narrow(static_cast<long double>(w) * 3600.0L);
    settle(asa);
    return endOnFault() ? 0.0f : asa;
}

float occupancyOf(float staff, const Load &load) noexcept {
    float rho = narrow(static_cast<long double>(load.a) / static_cast<long double>(staff));
    settle(rho);
    if (endOnFault()) return 0;
    return clampRange(rho, 0, 1);
}

AgentMeasures measuresOf(std::int32_t handleTime, float staff, float answerTime, const Load &load,
                         float delay) noexcept {
    AgentMeasures m{};
    m.serviceLevel = serviceLevelOf(handleTime, staff, answerTime, load, delay);
    m.asa = averageSpeedOfAnswerOf(staff, load, delay);
    m.delayed = clampRange(delay, 0, 1);
    m.occupancy = occupancyOf(staff, load);
    return m;
}

// MeasuresForStaff under the caller's guard. A fault in the load (a handle time of 0) gives
// every measure its failure value.
AgentMeasures measuresForStaff(std::int32_t handleTime, float staff, float answerTime,
                               float callsPerHour) noexcept {
    settle(handleTime, staff, answerTime, callsPerHour);
    const Load load = loadOf(handleTime, callsPerHour);
    if (endOnFault()) return {};
    return measuresOf(handleTime, staff, answerTime, load, erlangC(staff, load.a));
}

// A solver's answer with its load and the Erlang C pass carried to it, ready to go on.
struct Solved {
    Load load;
    DelayForStaff delay;
    std::int32_t staff; // 0: failed
};

Solved solveForServiceLevel(std::int32_t handleTime, float serviceLevelTarget, float answerTime,
                            float callsPerHour) noexcept {
    settle(handleTime, serviceLevelTarget, answerTime, callsPerHour);
    float target = serviceLevelTarget;
    if (gt(target, 1)) target = 1;
    const Load load = loadOf(handleTime, callsPerHour);
    Solved solved{load, DelayForStaff(load.a), 0};
    std::int32_t n = startingStaff(handleTime, callsPerHour, load.a);
    if (endOnFault() || n == 0) return solved;
    const std::int32_t budget = 100 * n;
    for (std::int32_t k = 1; k <= budget; ++k) {
        const float p = solved.delay(n);
        float sl = narrow(1.0L - static_cast<long double>(p) *
                                     waitFactor(load.a, n, answerTime, handleTime));
        settle(sl);
        if (lt(sl, 0)) sl = 0;
        if (endOnFault()) return solved;
        if (ge(sl, target) || gt(sl, 0.99999L)) break;
        if (endOnFault()) return solved;
        if (k < budget && n < INT32_MAX) ++n; // the stop tests end the loop long before
    }
    solved.staff = n;
    return solved;
}

Solved solveForASA(std::int32_t handleTime, float asaTarget, float callsPerHour) noexcept {
    settle(handleTime, asaTarget, callsPerHour);
    float target = asaTarget;
    if (lt(target, 0)) target = 1;
    const Load load = loadOf(handleTime, callsPerHour);
    Solved solved{load, DelayForStaff(load.a), 0};
    std::int32_t n = startingStaff(handleTime, callsPerHour, load.a);
    if (endOnFault() || n == 0) return solved;
    const std::int32_t budget = 100 * n;
    for (std::int32_t k = 1; k <= budget; ++k) {
        const long double staff = n;
        const float rho = narrow(static_cast<long double>(load.a) / staff);
        const float p = solved.delay(n);
        float w = narrow(static_cast<long double>(p) / (staff * static_cast<long double>(load.u) *
                                                        (1.0L - static_cast<long double>(rho))));
        settle(w);
        if (endOnFault()) return solved;
        if (le(static_cast<long double>(w) * 3600.0L, target)) break;
        if (endOnFault()) return solved;
        if (k < budget && n < INT32_MAX) ++n;
    }
    solved.staff = n;
    return solved;
}

// The least staff from `from` up whose occupancy does not exceed cap, 0 when no 32-bit staff
// does. The occupancy never rises with the staff, so the search brackets the answer from A / cap,
// where it almost always lies, widening the step as it goes, and then halves the bracket.
std::int32_t leastStaffForOccupancy(std::int32_t from, const Load &load, float cap) noexcept {
    const auto meets = [&](std::int64_t staff) {
        return occupancyOf(static_cast<float>(staff), load) <= cap;
    };
    if (meets(from)) return from;
    const long double guess =
        cap > 0 ? static_cast<long double>(load.a) / static_cast<long double>(cap) : INT32_MAX;
    // The bracket (lo, hi]: lo does not meet the cap, hi does.
    std::int64_t lo = from;
    std::int64_t hi = std::clamp<std::int64_t>(
        guess < INT32_MAX ? static_cast<std::int64_t>(guess) : INT32_MAX, lo + 1, INT32_MAX);
    if (meets(hi)) {
        for (std::int64_t step = 1; hi - lo > 1; step *= 2) {
            const std::int64_t below = std::max(hi - step, lo + 1);
            if (!meets(below)) {
                lo = below;
                break;
            }
            hi = below;
        }
    } else {
        for (std::int64_t step = 1;; step *= 2) {
            lo = hi;
            if (lo == INT32_MAX) return 0;
            hi = std::min<std::int64_t>(lo + step, INT32_MAX);
            if (meets(hi)) break;
        }
    }
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (meets(mid) ? hi : lo) = mid;
    }
    return static_cast<std::int32_t>(hi);
}

// The solver's answer raised to the occupancy cap, with the measures of the staff at the end
// of the solver's pass carried on.
Staffing staffWithMeasures(Solved &solved, std::int32_t handleTime, float answerTime,
                           float callsPerHour, float maxOccupancy) noexcept {
    std::int32_t n = solved.staff;
    if (n > 0) {
        settle(maxOccupancy);
        const bool capped = lt(maxOccupancy, 1); // a NaN cap is the invalid fault
        if (endOnFault())
            n = 0;
        else if (capped)
            n = leastStaffForOccupancy(n, solved.load, maxOccupancy);
    }
    if (n == 0) return {0, measuresForStaff(handleTime, 0, answerTime, callsPerHour)};
    const float staff = static_cast<float>(n);
    return {n, measuresOf(handleTime, staff, answerTime, solved.load, solved.delay(n))};
}

} // namespace

std::int32_t AgentsForServiceLevel(std::int32_t handleTime, float serviceLevelTarget,
                                   float answerTime, float callsPerHour) noexcept {
    const FaultGuard guard;
    return solveForServiceLevel(handleTime, serviceLevelTarget, answerTime, callsPerHour).staff;
}

std::int32_t AgentsForASA(std::int32_t handleTime, float asaTarget, float callsPerHour) noexcept {
    const FaultGuard guard;
    return solveForASA(handleTime, asaTarget, callsPerHour).staff;
}

float AverageSpeedOfAnswer(std::int32_t handleTime, float staff, float callsPerHour) noexcept {
    const FaultGuard guard;
    settle(handleTime, staff, callsPerHour);
    const Load load = loadOf(handleTime, callsPerHour);
    if (endOnFault()) return 0;
    return averageSpeedOfAnswerOf(staff, load);
}

float ProbabilityDelayed(std::int32_t handleTime, float staff, float callsPerHour) noexcept {
    const FaultGuard guard;
    settle(handleTime, staff, callsPerHour);
    const Load load = loadOf(handleTime, callsPerHour);
    if (endOnFault()) return 0;
    return clampRange(erlangC(staff, load.a), 0, 1);
}

float ServiceLevel(std::int32_t handleTime, float staff, float answerTime,
                   float callsPerHour) noexcept {
    const FaultGuard guard;
    settle(handleTime, staff, answerTime, callsPerHour);
    const Load load = loadOf(handleTime, callsPerHour);
    if (endOnFault()) return 0;
    return serviceLevelOf(handleTime, staff, answerTime, load, erlangC(staff, load.a));
}

float AgentOccupancy(std::int32_t handleTime, float staff, float callsPerHour) noexcept {
    const FaultGuard guard;
    settle(handleTime, staff, callsPerHour);
    const Load load = loadOf(handleTime, callsPerHour);
    if (endOnFault()) return 0;
    return occupancyOf(staff, load);
}

AgentMeasures MeasuresForStaff(std::int32_t handleTime, float staff, float answerTime,
                               float callsPerHour) noexcept {
    const FaultGuard guard;
    return measuresForStaff(handleTime, staff, answerTime, callsPerHour);
}

Staffing StaffForServiceLevel(std::int32_t handleTime, float serviceLevelTarget, float answerTime,
                              float callsPerHour, float maxOccupancy) noexcept {
    const FaultGuard guard;
    Solved solved = solveForServiceLevel(handleTime, serviceLevelTarget, answerTime, callsPerHour);
    return staffWithMeasures(solved, handleTime, answerTime, callsPerHour, maxOccupancy);
}

Staffing StaffForASA(std::int32_t handleTime, float asaTarget, float answerTime, float callsPerHour,
                     float maxOccupancy) noexcept {
    const FaultGuard guard;
    Solved solved = solveForASA(handleTime, asaTarget, callsPerHour);
    return staffWithMeasures(solved, handleTime, answerTime, callsPerHour, maxOccupancy);
}

} // namespace trf1
