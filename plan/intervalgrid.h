// SPDX-License-Identifier: MIT
// The starts of a file's intervals on one grid: HH:MM starts placed on days as they follow each
// other, every start later than the one above, and, where the length is inferred, one spacing.
#pragma once

#include "plan/csvline.h"

#include <cstdint>
#include <string>

namespace plan {

inline constexpr std::int64_t kMinutesPerDay = 1440;

// How a date-time start with a UTC offset is read.
enum class StartClock {
    Utc,   // converted to UTC by its offset
    Local, // at its clock time, the offset ignored
};

// Reads a row's start cell: HH:MM (minutes of the day) or an ISO 8601 date-time (minutes since
// 1970-01-01), as ParseStart (forecast.h) reads them. The first row of a file sets clockTimes,
// whether its starts are HH:MM; every other row must be written the same way. Throws
// InputError naming source, line and the cell's column.
std::int64_t ReadStartCell(const CsvCell &cell, const std::string &source, int line, bool first,
                           bool &clockTimes, StartClock clock);

// The check of ReadStartCell on a start already parsed: the first row sets clockTimes, every
// other row's clockTime must match it.
void CheckStartKind(const CsvCell &cell, const std::string &source, int line, bool first,
                    bool clockTime, bool &clockTimes);

// What the spacing of the starts, the interval length, must be.
enum class GridLength {
    ShorterThanADay,
    DividesADay, // 5, 10, 15, 30, 60 minutes...: every day holds whole intervals
};

struct GridRules {
    bool clockTimes = false; // the starts are HH:MM: minutes of the day, placed on days here
    bool uniform = true;     // one spacing between all starts; false: the starts need only rise
    // An HH:MM start that falls back continues on the next day only up to this step forward;
    // a longer one is read as rows in descending order. A day or more: always.
    std::int64_t longestFallBack = kMinutesPerDay;
    GridLength length = GridLength::ShorterThanADay; // with uniform
};

// What a start breaks, in the order they are checked.
enum class GridFault {
    None,
    LongFallBack, // an HH:MM start falls back by more than longestFallBack
    NotLater,     // not later than the start above
    BadLength,    // the first spacing is not a length that GridRules::length allows
    Uneven,       // a spacing other than that of the starts above
};

// Walks the starts of a file in their order.
class GridWalk {
public:
    explicit GridWalk(const GridRules &rules)
        : rules_(rules) {}

    // Takes the next start: minutes since 1970-01-01, or with clockTimes minutes of the day,
    // which is put on its day (the first that makes it later than the start above). The first
    // start breaks nothing.
    GridFault Next(std::int64_t &minute);

    // The last start's step from the one above, in minutes.
    std::int64_t step() const { return step_; }
    // The spacing of the starts with uniform: the first step; 0 before the second start.
    std::int64_t spacing() const { return spacing_; }

private:
    GridRules rules_;
    bool first_ = true;
    std::int64_t previous_ = 0;
    std::int64_t step_ = 0;
    std::int64_t spacing_ = 0;
};

} // namespace plan
