// SPDX-License-Identifier: MIT
// The forecast: one row per interval with its start, the calls offered and the handle time.
#pragma once

#include "pagecalc/limits.h"
#include "plan/numberrange.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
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
};

struct Forecast {
    std::string source; // the file name used in messages ("<stdin>" for a pipe)
    std::vector<ForecastRow> rows;
    std::int32_t intervalMinutes = 0;
    bool clockTimes = false; // true when the starts are HH:MM (days follow by wrap-around)
    int patienceColumn = 0;  // 1-based column named patience_seconds in the header; 0: none
    int linesColumn = 0;     // 1-based column named lines in the header; 0: none
    char delimiter = ',';    // the column separator the file was read with
};

// The header name of the optional column that gives each interval's mean patience in seconds.
inline constexpr const char *kPatienceColumn = "patience_seconds";
// The header name of the optional column that gives each interval's lines (kLinesRange).
inline constexpr const char *kLinesColumn = "lines";

// The interval lengths that --interval gives, in minutes: those of the interval fields.
inline constexpr NumberRange kIntervalMinutesRange{1, pagecalc::kMaxIntervalMinutes};

// Reads the rows of a forecast CSV: a header row of at least three columns, then rows of start
// (HH:MM or an ISO 8601 date-time), calls, AHT seconds; blank lines are skipped. Of further
// columns named in the header, one named patience_seconds (any case) gives each row's mean
// patience in seconds (within kPatienceRange, plan.h; blank: none), and one named lines the
// calls that can be in the system at once (whole, within kLinesRange; blank: none); others are
// ignored.
// Calls and AHT must lie within the Agents page's field limits, where the page has an answer. The
// columns are separated by `delimiter`: ',' (with a decimal point) or ';' (with a decimal comma); 0
// takes it from the header line. HH:MM rows keep the minute of the day in startMinute until
// CheckSpacing places them on days. Throws InputError naming source, line and column.
Forecast ReadForecastRows(std::istream &in, const std::string &source, char delimiter = 0);

// Sets the interval length. intervalMinutes > 0 gives it, and the starts need only rise; 0
// infers it from the spacing, which must then be uniform and shorter than a day. HH:MM starts
// that fall back continue on the next day; without intervalMinutes only when the step forward
// is at most 12 hours, so rows in descending order are an error, not days 23:45 apart. Throws
// InputError naming the row.
void CheckSpacing(Forecast &forecast, std::int32_t intervalMinutes);

// ReadForecastRows, then CheckSpacing.
Forecast ReadForecast(std::istream &in, const std::string &source, std::int32_t intervalMinutes,
                      char delimiter = 0);

// Parses one start cell into minutes since 1970-01-01 (HH:MM: minutes of the day). Accepts
// HH:MM[:SS], YYYY-MM-DD[T| ]HH:MM[:SS][Z|+HH:MM|-HH:MM]; seconds must be 00. False if not.
bool ParseStart(const std::string &text, std::int64_t &minute, bool &clockTime);

} // namespace plan
