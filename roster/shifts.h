// SPDX-License-Identifier: MIT
// The shift types a roster is made of: when they may start, how long they last, where their
// unpaid break falls, how many agents may work them per day and what a paid hour costs.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roster {

// Days of the week as bits, Monday the lowest.
enum class Weekday { Mon, Tue, Wed, Thu, Fri, Sat, Sun };
inline constexpr std::uint8_t kEveryDay = 0x7F;

// "Mon" to "Sun".
std::string_view WeekdayName(Weekday day);

// Weekday of a day number counted from 1970-01-01, a Thursday.
Weekday WeekdayOfDay(std::int64_t day);

// Reads a list of days: names (Mon or Monday, any case) and ranges (Mon-Fri; Fri-Mon wraps
// past Sunday) separated by commas; blank means every day. std::nullopt when the text is none.
std::optional<std::uint8_t> ParseDays(std::string_view text);

// The columns of a shift type that messages point to, 1-based.
struct ShiftColumns {
    int name = 0, firstStart = 0, lastStart = 0, step = 0, length = 0, breakLength = 0,
        breakEarliest = 0, breakLatest = 0, minCount = 0, maxCount = 0, cost = 0, days = 0;
};

struct ShiftType {
    std::string name;
    int firstStart = 0;    // minutes after midnight
    int lastStart = 0;     // minutes after midnight; below firstStart the starts run past midnight
    int stepMinutes = 0;   // between two starts
    int lengthMinutes = 0; // from the start to the end, the break included
    int breakMinutes = 0;  // unpaid; 0: none
    int breakEarliest = 0; // minutes from the start to the earliest start of the break
    int breakLatest = 0;   // ... and to the latest
    std::optional<int> minCount; // agents on this shift type per day, at least
    std::optional<int> maxCount; // ... and at most
    double costPerHour = 1;      // per paid hour
    std::uint8_t days = kEveryDay;
    int line = 0; // in the shifts file, for messages
    ShiftColumns columns;

    // Paid hours of one agent on the shift: its length without the break.
    double PaidHours() const { return (lengthMinutes - breakMinutes) / 60.0; }
};

// Longest shift, in minutes: a day.
inline constexpr int kMaxShiftMinutes = 1440;
// Most agents a count may name: the Agents page's staff limit.
inline constexpr int kMaxCount = 99999;
// Highest cost per paid hour.
inline constexpr double kMaxCostPerHour = 1e6;

// Reads the shift types: a header row naming the columns name, first_start, last_start,
// start_step_minutes and length_minutes, and, where wanted, break_minutes,
// break_earliest_minutes, break_latest_minutes, min_count, max_count, cost_per_hour and days,
// in any order; then one row per shift type. Each row is checked on its own: a break longer
// than the shift or outside it, min_count above max_count, a name given twice. `delimiter`
// ',' or ';' (decimal comma), 0: from the header. Throws plan::InputError naming source, line
// and column.
std::vector<ShiftType> ReadShiftTypes(std::istream &in, const std::string &source,
                                      char delimiter = 0);

} // namespace roster
