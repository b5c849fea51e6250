// SPDX-License-Identifier: MIT
// Placeholder bodies; the numeric model replaces them.
#include "trf1/trf1.h"

namespace trf1 {
// Stands in for the public functions without any arithmetic: ClampRange hands its value back
// whatever the bounds, even a NaN, and the rest ignore their inputs and return 0, the header's
// failure value.
float ClampRange(float value, float, float) noexcept { return value; }
float ErlangB(float, float) noexcept { return 0; }
float ErlangC(float, float) noexcept { return 0; }
std::int32_t AgentsForServiceLevel(std::int32_t, float, float, float) noexcept { return 0; }
std::int32_t AgentsForASA(std::int32_t, float, float) noexcept { return 0; }
float AverageSpeedOfAnswer(std::int32_t, float, float) noexcept { return 0; }
float ProbabilityDelayed(std::int32_t, float, float) noexcept { return 0; }
float ServiceLevel(std::int32_t, float, float, float) noexcept { return 0; }
float AgentOccupancy(std::int32_t, float, float) noexcept { return 0; }
float ErlangBRetry(float, float, float) noexcept { return 0; }
// A solved trunk count is at least 1, so callers can only read this 0 as failure.
float TrunksForBlocking(float, float) noexcept { return 0; }
float TrafficForBlocking(float, float) noexcept { return 0; }
float SearchTraffic(float, float, float, float) noexcept { return 0; }
} // namespace trf1
