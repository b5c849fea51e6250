// SPDX-License-Identifier: MIT
// The Shrinkage page's arithmetic: one event's share of paid time in one of six rate units,
// the year hours and the total. Sums and quotients run in extended precision, left to right.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace pagecalc {

// The six rate units, in the order of the page's rate lists: a unit is the list's ItemIndex.
enum class RateUnit : std::int32_t {
    MinutesPer8HourDay,
    MinutesPerWeek,
    HoursPerWeek,
    HoursPerMonth,
    HoursPerYear,
    WeeksPerYear,
};

inline constexpr std::array<RateUnit, 6> kRateUnits = {
    RateUnit::MinutesPer8HourDay, RateUnit::MinutesPerWeek, RateUnit::HoursPerWeek,
    RateUnit::HoursPerMonth,      RateUnit::HoursPerYear,   RateUnit::WeeksPerYear,
};

// The unit's caption in the rate lists, e.g. "Minutes per 8 Hr Day"; empty for no such unit.
std::string_view RateUnitCaption(RateUnit unit);

// Paid hours of a full-time agent in a year: week hours x 52.
double YearHours(double weekHours);

// One event's percentage of paid time. weekHours and yearHours are read only by the units
// that need them (week first), inside the fault guard: a division by zero, an invalid
// operation or an overflow, theirs included, gives 0. A unit outside the six gives 0. The
// caller's floating-point flags are left as they were.
double ShrinkagePercent(RateUnit unit, double amount, const std::function<double()> &weekHours,
                        const std::function<double()> &yearHours);
double ShrinkagePercent(RateUnit unit, double amount, double weekHours, double yearHours);

// The total shrinkage: the events' percentages as their fields hold them, added in row order.
double ShrinkageTotal(std::span<const double> heldPercents);

} // namespace pagecalc
