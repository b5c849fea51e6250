// SPDX-License-Identifier: MIT
// Traffic formulas: Erlang B and Erlang C, the agent staffing solvers and the trunk solvers.
//
// Reals are IEEE singles. Every named intermediate is rounded to single precision when stored;
// the arithmetic between two stores runs in x87 extended precision, so results are defined to
// the last bit. An invalid operation, a division by zero or an overflow (a store beyond the
// single range included) ends a function with its failure value, 0 unless stated; underflow
// and inexact results are not faults. No function raises: the caller's floating-point
// exception flags are left exactly as they were. NaN and infinite inputs are handled like any
// other out-of-range input. Probabilities are reported in [0, 1], never in (0, 0.00001).
//
// Limits of the 32-bit counts:
// - ErlangB, ErlangC and ErlangBRetry return 0 for a count of 2^31 trunks or agents or more.
// - The staffing solvers return 0 when the starting staff exceeds kMaxStartingStaff (about 21.5
//   million Erlangs), where the budget of 100 x that staff no longer fits 32 bits.
// - TrunksForBlocking returns 0 when traffic x (1 - target) exceeds 10,000,000 (no group below
//   that size can meet the target) and when its search passes 10,000,000 trunks.
#pragma once

#include <cstdint>
#include <limits>

// The results are defined for x87 extended intermediates; any other long double gives other
// bits, so such a platform must not build at all.
static_assert(std::numeric_limits<long double>::digits == 64,
              "trf1 needs long double with a 64-bit significand (x87 extended precision)");

namespace trf1 {

// Largest starting staff of the staffing solvers: 100 x this staff still fits a 32-bit count.
inline constexpr std::int32_t kMaxStartingStaff = 21'474'836;

// value forced into [low, high]; a value below low + 0.00001 becomes low, and above high
// becomes high (the high bound wins when both hold). Failure value 0.
float ClampRange(float value, float low, float high) noexcept;

// Erlang B blocking probability for trunks (truncated toward zero) offered traffic in Erlangs.
// Fewer than one trunk, zero traffic or a negative input give 0. Failure value 0.
float ErlangB(float trunks, float traffic) noexcept;

// Erlang C probability that a call waits, for agents (a fractional count is truncated only for
// the Erlang B part) and traffic in Erlangs. 1 when traffic >= agents >= 1; 0 for fewer than
// one agent or a negative input. Failure value 0.
float ErlangC(float agents, float traffic) noexcept;

// Least staff whose service level (share of calls answered within answerTime seconds) reaches
// serviceLevelTarget (a fraction; above 1 counts as 1), or exceeds 0.99999. handleTime in
// seconds per call. Failure value 0.
std::int32_t AgentsForServiceLevel(std::int32_t handleTime, float serviceLevelTarget,
                                   float answerTime, float callsPerHour) noexcept;

// Least staff whose average speed of answer is within asaTarget seconds (a negative target
// counts as 1 s). handleTime in seconds per call. Failure value 0.
std::int32_t AgentsForASA(std::int32_t handleTime, float asaTarget, float callsPerHour) noexcept;

// Average speed of answer in seconds for a (possibly fractional) staff; a staff of 0 or less
// counts as 1 agent; 999999 when the traffic reaches the staff. Failure value 0.
float AverageSpeedOfAnswer(std::int32_t handleTime, float staff, float callsPerHour) noexcept;

// Share of calls that wait (Erlang C) for a staff. Failure value 0.
float ProbabilityDelayed(std::int32_t handleTime, float staff, float callsPerHour) noexcept;

// Share of calls answered within answerTime seconds for a staff. Failure value 0.
float ServiceLevel(std::int32_t handleTime, float staff, float answerTime,
                   float callsPerHour) noexcept;

// Agents' utilisation, traffic / staff clamped to [0, 1]. Failure value 0.
float AgentOccupancy(std::int32_t handleTime, float staff, float callsPerHour) noexcept;

// The four measures of one staff; each is bit for bit what its own function returns, failure
// value included.
struct AgentMeasures {
    float serviceLevel; // ServiceLevel at the answer time
    float asa;          // AverageSpeedOfAnswer, seconds
    float delayed;      // ProbabilityDelayed
    float occupancy;    // AgentOccupancy
};

// ServiceLevel, AverageSpeedOfAnswer, ProbabilityDelayed and AgentOccupancy of a staff from one
// Erlang B pass instead of three.
AgentMeasures MeasuresForStaff(std::int32_t handleTime, float staff, float answerTime,
                               float callsPerHour) noexcept;

// A solver's staff and its measures.
struct Staffing {
    std::int32_t agents;    // 0 on failure
    AgentMeasures measures; // MeasuresForStaff(handleTime, agents, answerTime, callsPerHour)
};

// The staff AgentsForServiceLevel finds, raised to the least staff whose AgentOccupancy does not
// exceed maxOccupancy (a fraction; 1 or more sets no cap), with its measures at answerTime: one
// Erlang B pass for the search and the measures together. Failure: 0 agents, also for a NaN cap
// or one that no staff below 2^31 meets, with the measures of a staff of 0.
Staffing StaffForServiceLevel(std::int32_t handleTime, float serviceLevelTarget, float answerTime,
                              float callsPerHour, float maxOccupancy = 1) noexcept;

// The same for the staff AgentsForASA finds; the service level is measured at answerTime.
Staffing StaffForASA(std::int32_t handleTime, float asaTarget, float answerTime, float callsPerHour,
                     float maxOccupancy = 1) noexcept;

// Erlang B blocking when retryFraction (clamped to [0, 1]) of the blocked calls are offered
// again, corrected step by step in one pass. Failure value 0.
float ErlangBRetry(float trunks, float traffic, float retryFraction) noexcept;

// Least whole number of trunks (at least 1) whose Erlang B blocking for traffic in Erlangs does
// not exceed blockingTarget. Negative inputs give 0; see the limits above. Failure value 0.
float TrunksForBlocking(float traffic, float blockingTarget) noexcept;

// Traffic in Erlangs that trunks (truncated) carry at blockingTarget, found by SearchTraffic
// on a grid refined down to steps of 0.0001. A target above 1 gives 0. Failure value 0.
float TrafficForBlocking(float trunks, float blockingTarget) noexcept;

// Highest traffic, walking up from startTraffic by firstStep and refining the step tenfold at
// each overshoot (at most 100 passes), whose blocking does not exceed blockingTarget. A NaN or
// infinite step or start traffic gives 0. Failure value 0.
float SearchTraffic(float trunks, float blockingTarget, float firstStep,
                    float startTraffic) noexcept;

} // namespace trf1
