// SPDX-License-Identifier: MIT
#include "plan/intervalgrid.h"

#include "plan/forecast.h"
#include "plan/inputerror.h"
#include "plan/safetext.h"

namespace plan {
namespace {

// The minute of the day of a minute on the clock, for days before 1970 too.
std::int64_t MinuteOfDay(std::int64_t minute) {
    return ((minute % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
}

// Minutes from the start `previous` (minutes on the clock, of any day) forward to the next time
// the clock shows `minuteOfDay` (0 to 1439): 0 to 1439, 0 when it shows it at `previous`.
std::int64_t StepToClockTime(std::int64_t previous, std::int64_t minuteOfDay) {
    return (minuteOfDay - MinuteOfDay(previous) + kMinutesPerDay) % kMinutesPerDay;
}

} // namespace

std::int64_t ReadStartCell(const CsvCell &cell, const std::string &source, int line, bool first,
                           bool &clockTimes, StartClock clock) {
    std::int64_t minute = 0;
    bool clockTime = false;
    if (!ParseStart(cell.text, minute, clockTime))
        throw InputError(source, line, cell.column,
                         "expected the interval start as HH:MM or an ISO 8601 date-time such as "
                         "2026-03-02T08:30, found " +
                             QuotedCell(cell.text));
    // The date and clock time alone: YYYY-MM-DDTHH:MM.
    if (!clockTime && clock == StartClock::Local)
        ParseStart(cell.text.substr(0, 16), minute, clockTime);
    CheckStartKind(cell, source, line, first, clockTime, clockTimes);
    return minute;
}

void CheckStartKind(const CsvCell &cell, const std::string &source, int line, bool first,
                    bool clockTime, bool &clockTimes) {
    if (first) {
        clockTimes = clockTime;
    } else if (clockTime != clockTimes) {
        throw InputError(source, line, cell.column,
                         std::string("expected the interval start as ") +
                             (clockTimes ? "HH:MM" : "a date-time") +
                             " like the rows above, found " + QuotedCell(cell.text));
    }
}

GridFault GridWalk::Next(std::int64_t &minute) {
    if (first_) {
        first_ = false;
        previous_ = minute;
        return GridFault::None;
    }
    bool fellBack = false;
    if (rules_.clockTimes) {
        fellBack = minute < MinuteOfDay(previous_);
        step_ = StepToClockTime(previous_, minute);
        minute = previous_ + step_;
    } else {
        step_ = minute - previous_;
    }
    previous_ = minute;
    if (fellBack && step_ > rules_.longestFallBack) return GridFault::LongFallBack;
    if (step_ <= 0) return GridFault::NotLater;
    if (!rules_.uniform) return GridFault::None;
    if (spacing_ == 0) {
        spacing_ = step_;
        const bool allowed = rules_.length == GridLength::ShorterThanADay
                                 ? spacing_ < kMinutesPerDay
                                 : kMinutesPerDay % spacing_ == 0;
        return allowed ? GridFault::None : GridFault::BadLength;
    }
    return step_ == spacing_ ? GridFault::None : GridFault::Uneven;
}

} // namespace plan
