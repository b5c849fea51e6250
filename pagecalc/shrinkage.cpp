// SPDX-License-Identifier: MIT
#include "pagecalc/shrinkage.h"

#include <cfenv>

namespace pagecalc {

// Turns an event's lost time into a percentage of paid time and adds such percentages up. The
// ShrinkagePercent overload taking plain hours wraps them in callbacks for the other one, which
// picks a formula by unit and works inside a floating-point guard. Nothing is kept between calls;
// the caller carries the percentages on to ShrinkageTotal.
std::string_view RateUnitCaption(RateUnit unit) {
    switch (unit) {
    case RateUnit::MinutesPer8HourDay:
        return "Minutes per 8 Hr Day";
    case RateUnit::MinutesPerWeek:
        return "Minutes per Week";
    case RateUnit::HoursPerWeek:
        return "Hours per Week";
    case RateUnit::HoursPerMonth:
        return "Hours per Month";
    case RateUnit::HoursPerYear:
        return "Hours per Year";
    case RateUnit::WeeksPerYear:
        return "Weeks per Year";
    }
    return {};
}

double YearHours(double weekHours) {
    return static_cast<double>(static_cast<long double>(weekHours) * 52);
}

double ShrinkagePercent(RateUnit unit, double amount, const std::function<double()> &weekHours,
                        const std::function<double()> &yearHours) {
    std::fenv_t caller;
    // Clears the flags as well as saving them, so one found set below was raised in here, and a
    // division by zero does not trap.
    std::feholdexcept(&caller);
    const long double a = amount;
    long double r = 0;
    switch (unit) {
    case RateUnit::MinutesPer8HourDay: // whatever the week hours
        r = a / 60 / 8 * 100;
        break;
    case RateUnit::MinutesPerWeek:
        r = a / 60 / static_cast<long double>(weekHours()) * 100;
        break;
    case RateUnit::HoursPerWeek:
        r = a / static_cast<long double>(weekHours()) * 100;
        break;
    case RateUnit::HoursPerMonth: // a month is a twelfth of the year hours
        r = a / (static_cast<long double>(yearHours()) / 12) * 100;
        break;
    case RateUnit::HoursPerYear:
        r = a / static_cast<long double>(yearHours()) * 100;
        break;
    case RateUnit::WeeksPerYear: { // turned into hours by the week hours
        const long double week = weekHours();
        // 2 weeks at 40 hours, out of 2080 year hours: 80 / 2080 * 100 = 3.85.
        r = week * a / static_cast<long double>(yearHours()) * 100;
        break;
    }
    default: // no such unit: nothing is lost
        break;
    }
    // Stored before the flags are tested, so the conversion's own overflow counts too.
    volatile double percent = static_cast<double>(r);
    // FE_INVALID catches 0 / 0. FE_INEXACT is left out because ordinary quotients such as 1 / 60
    // raise it.
    const bool failed = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW) != 0;
    // fesetenv, not feupdateenv, which would add the flags raised here to the caller's.
    std::fesetenv(&caller);
    return failed ? 0.0 : static_cast<double>(percent);
}

double ShrinkagePercent(RateUnit unit, double amount, double weekHours, double yearHours) {
    return ShrinkagePercent(
        unit, amount, [weekHours] { return weekHours; }, [yearHours] { return yearHours; });
}

double ShrinkageTotal(std::span<const double> heldPercents) {
    // Rounded to double once, after the last addition; an empty span gives 0.
    long double total = 0;
    for (const double percent : heldPercents)
        total += percent;
    return static_cast<double>(total);
}

} // namespace pagecalc
