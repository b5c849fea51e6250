// SPDX-License-Identifier: MIT
// Limits of the calculator's value fields. A value outside them reads 0 in the window, so the
// planner holds its input to them too. Every lower limit of an entry field is 0.
#pragma once

#include <cstdint>

namespace pagecalc {

// Interval fields of the Trunks and Agents pages, in minutes.
inline constexpr std::int32_t kMaxIntervalMinutes = 99999;
// Number of calls in an interval.
inline constexpr std::int32_t kMaxCalls = 99999999;
// Seconds per call: the AHT on the Agents page, the seconds per call on the Trunks page.
inline constexpr std::int32_t kMaxCallSeconds = 99999;
// The Agents page's staff, answer time or ASA target field (FTE or seconds).
inline constexpr double kMaxStaffOrSeconds = 99999;
// The Trunks page's number of trunks (four digits).
inline constexpr std::int32_t kMaxTrunks = 9999;
// Real entry and result fields without a limit of their own accept -1.7e38 to 1.7e38.
inline constexpr double kRealFieldLimit = 1.7e38;
// Longest text of a real entry or result field; a longer number is shown in exponent form.
inline constexpr int kFieldTextLength = 14;

} // namespace pagecalc
