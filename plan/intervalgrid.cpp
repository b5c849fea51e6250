// SPDX-License-Identifier: MIT
#include "plan/intervalgrid.h"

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
