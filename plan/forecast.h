// SPDX-License-Identifier: MIT
// The forecast: one row per interval with its start, the calls offered and the handle time.
#pragma once

#include "pagecalc/limits.h"
#include "plan/numberrange.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plan {

struct ForecastRow {
    std::string start;        // the start as written in the file, for the output
    std::int64_t startMinute; // minutes since 1970-01-01 (HH:MM rows: since the first day)
    float calls;              // calls offered in the interval, held as a single like the page
    std::int32_t ahtSeconds;  // average handle time, whole seconds, as written (0 allowed)
    int line;                 // 1-based line in the file, for messages
    std::optional<double> patienceSeconds = {}; // the patience_seconds column; none: blank
    std::optional<double> lines = {};           // the lines column; none: blank
    std::optional<double> minAgents = {};       // the min_agents column; none: blank
    // A start written as a range (08:00-08:15): the end's minute of the day, which must lie one
    // interval after the start; none: a start alone.
    std::optional<std::int32_t> endMinuteOfDay = {};
};

struct Forecast {
    std::string source; // the file name used in messages ("<stdin>" for a pipe)
    std::vector<ForecastRow> rows;
    std::int32_t intervalMinutes = 0;
    bool clockTimes = false; // true when the starts are HH:MM (days follow by wrap-around)
    int patienceColumn = 0;  // 1-based column named patience_seconds in the header; 0: none
    int linesColumn = 0;     // 1-based column named lines in the header; 0: none
    int minAgentsColumn = 0; // 1-based column named min_agents in the header; 0: none
    // What the reader did that the user should know, each a line naming file and line: a header
    // read by position, a totals row skipped, AHTs rounded. The program shows them on stderr.
    std::vector<std::string> notes;
    char delimiter = ','; // the column separator the file was read with
};

// How dates written with slashes are read: 03/04/2026 is 3 April (day first, as most of the
// world writes it) or, with --date-order mdy, 4 March.
enum class DateOrder { DayMonth, MonthDay };

// How a forecast file is written, where its first line cannot tell.
struct ReadOptions {
    char delimiter = 0; // ',', ';' or a tab; 0: from the first line
    bool header = true; // false: the first line is an interval, the columns read by position
    DateOrder dateOrder = DateOrder::DayMonth;

    bool operator==(const ReadOptions &) const = default;
};

// The header name of the optional column that gives each interval's mean patience in seconds.
inline constexpr const char *kPatienceColumn = "patience_seconds";
// The header name of the optional column that gives each interval's lines (kLinesRange).
inline constexpr const char *kLinesColumn = "lines";
// The header name of the optional column that gives each interval's least staff.
inline constexpr const char *kMinAgentsColumn = "min_agents";

// The interval lengths that --interval gives, in minutes: those of the interval fields.
inline constexpr NumberRange kIntervalMinutesRange{1, pagecalc::kMaxIntervalMinutes};

// Reads the rows of a forecast CSV: a header row, then rows of start, calls and AHT; blank lines
// are skipped. The header's words say which column is which (kStartWords and the others, any
// case; in any order); a header of words none of which it knows is read by position, start,
// calls, AHT, with a note. Of further columns, patience_seconds gives each row's mean patience
// in seconds (within kPatienceRange, plan.h; blank: none), lines the calls that can be in the
// system at once (whole, within kLinesRange; blank: none), min_agents the row's least staff
// (whole; blank: none); others are ignored.
// A start is HH:MM or H:MM, an ISO 8601 date-time, or a local date DD.MM.YYYY or DD/MM/YYYY
// (MM/DD/YYYY with DateOrder::MonthDay) with a clock time, each optionally a range whose end
// is a clock time (08:00-08:15). The AHT is seconds, with decimals rounded to whole seconds as
// the Agents page holds it (a note says so), or [H:]MM:SS. A last row whose start is a totals
// word (Total, Summe, ...) is skipped with a note.
// Calls and AHT must lie within the Agents page's field limits, where the page has an answer. The
// columns are separated by ',' (with a decimal point), ';' (with a decimal comma) or tabs
// (either mark); options.delimiter 0 takes it from the header line. HH:MM rows keep the minute
// of the day in startMinute until CheckSpacing places them on days. Throws InputError naming
// source, line and column.
Forecast ReadForecastRows(std::istream &in, const std::string &source, const ReadOptions &options);
Forecast ReadForecastRows(std::istream &in, const std::string &source, char delimiter = 0);

// Sets the interval length. intervalMinutes > 0 gives it, and the starts need only rise; 0
// infers it from the spacing, which must then be uniform and shorter than a day. HH:MM starts
// that fall back continue on the next day; without intervalMinutes only when the step forward
// is at most 12 hours, so rows in descending order are an error, not days 23:45 apart. Throws
// InputError naming the row.
void CheckSpacing(Forecast &forecast, std::int32_t intervalMinutes);

// ReadForecastRows, then CheckSpacing.
Forecast ReadForecast(std::istream &in, const std::string &source, std::int32_t intervalMinutes,
                      const ReadOptions &options);
Forecast ReadForecast(std::istream &in, const std::string &source, std::int32_t intervalMinutes,
                      char delimiter = 0);

// Parses one start cell into minutes since 1970-01-01 (HH:MM: minutes of the day). Accepts
// HH:MM[:SS], YYYY-MM-DD[T| ]HH:MM[:SS][Z|+HH:MM|-HH:MM]; seconds must be 00. False if not.
bool ParseStart(const std::string &text, std::int64_t &minute, bool &clockTime);

// Parses a forecast's start cell as ReadForecastRows takes it: what ParseStart takes, H:MM,
// DD.MM.YYYY HH:MM, DD/MM/YYYY HH:MM (or month first), and any of them but an ISO date-time as
// a range ending at a clock time, whose minute of the day goes to endMinuteOfDay (-1: no
// range). False if not.
bool ParseForecastStart(std::string_view text, DateOrder order, std::int64_t &minute,
                        bool &clockTime, std::int32_t &endMinuteOfDay);

// Parses an AHT cell written as a clock of minutes and seconds, MM:SS or H:MM:SS, into seconds.
// False if the text is not one.
bool ParseAhtClock(std::string_view text, double &seconds);

} // namespace plan
