// SPDX-License-Identifier: MIT
// Traffic formulas: Erlang B and Erlang C, the agent staffing solvers and the trunk solvers.
// Reals are IEEE singles; every function catches its own arithmetic faults and returns its
// failure value (0 unless stated) instead of raising.
#pragma once

#include <cstdint>

namespace trf1 {

float ClampRange(float value, float low, float high) noexcept;
float ErlangB(float trunks, float traffic) noexcept;
float ErlangC(float agents, float traffic) noexcept;

std::int32_t AgentsForServiceLevel(std::int32_t handleTime, float serviceLevelTarget,
                                   float answerTime, float callsPerHour) noexcept;
std::int32_t AgentsForASA(std::int32_t handleTime, float asaTarget, float callsPerHour) noexcept;
float AverageSpeedOfAnswer(std::int32_t handleTime, float staff, float callsPerHour) noexcept;
float ProbabilityDelayed(std::int32_t handleTime, float staff, float callsPerHour) noexcept;
float ServiceLevel(std::int32_t handleTime, float staff, float answerTime,
                   float callsPerHour) noexcept;
float AgentOccupancy(std::int32_t handleTime, float staff, float callsPerHour) noexcept;

float ErlangBRetry(float trunks, float traffic, float retryFraction) noexcept;
float TrunksForBlocking(float traffic, float blockingTarget) noexcept;
float TrafficForBlocking(float trunks, float blockingTarget) noexcept;
float SearchTraffic(float trunks, float blockingTarget, float firstStep,
                    float startTraffic) noexcept;

} // namespace trf1
