// SPDX-License-Identifier: MIT
#include "plan/forecast.h"

#include "pagecalc/limits.h"
#include "plan/csvline.h"
#include "plan/inputerror.h"
#include "plan/safetext.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <istream>
#include <string_view>

namespace plan {
namespace {

constexpr std::int64_t kMinutesPerDay = 1440;
// Without --interval, a clock time that falls back is the next day only up to this step.
constexpr std::int64_t kLongestWrapMinutes = 720;
constexpr std::size_t kColumns = 3;

// Reads exactly `count` digits at pos into value.
bool Digits(std::string_view text, std::size_t &pos, int count, int &value) {
    if (pos + count > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view text, std::size_t &pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// HH:MM[:SS] at pos into minutes of the day.
bool ClockTime(std::string_view text, std::size_t &pos, std::chrono::minutes &minuteOfDay) {
    int h = 0, m = 0, s = 0;
    if (!Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, m))
        return false;
    if (pos < text.size() && text[pos] == ':')
        if (!Expect(text, pos, ':') || !Digits(text, pos, 2, s) || s != 0) return false;
    if (h > 23 || m > 59) return false;
    minuteOfDay = std::chrono::hours(h) + std::chrono::minutes(m);
    return true;
}

// True when a header cell names the patience column: letters in any case, blanks around.
bool NamesPatience(std::string_view cell) {
    const std::string_view name = kPatienceColumn;
    if (cell.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(cell[i])) != name[i]) return false;
    return true;
}

// Minutes from the previous start to a clock time on the same day or the next.
std::int64_t StepToClockTime(std::int64_t previous, std::int64_t minuteOfDay) {
    const std::int64_t previousOfDay =
        ((previous % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    return (minuteOfDay - previousOfDay + kMinutesPerDay) % kMinutesPerDay;
}

} // namespace

bool ParseStart(const std::string &text, std::int64_t &minute, bool &clockTime) {
    using namespace std::chrono;
    std::size_t pos = 0;
    minutes minuteOfDay{0};
    if (text.size() >= 3 && text[2] == ':') {
        if (!ClockTime(text, pos, minuteOfDay) || pos != text.size()) return false;
        minute = minuteOfDay.count();
        clockTime = true;
        return true;
    }
    int y = 0, mo = 0, d = 0;
    if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, d))
        return false;
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)),
                              day(static_cast<unsigned>(d))};
    if (!date.ok()) return false;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return false;
    ++pos;
    if (!ClockTime(text, pos, minuteOfDay)) return false;
    minutes offset{0};
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos++] == '-' ? -1 : 1;
        int oh = 0, om = 0;
        if (!Digits(text, pos, 2, oh) || !Expect(text, pos, ':') || !Digits(text, pos, 2, om) ||
            oh > 23 || om > 59)
            return false;
        offset = sign * (hours(oh) + minutes(om));
    }
    if (pos != text.size()) return false;
    const sys_time<minutes> utc = sys_days(date) + minuteOfDay - offset;
    minute = utc.time_since_epoch().count();
    clockTime = false;
    return true;
}

Forecast ReadForecastRows(std::istream &in, const std::string &source, char delimiter) {
    Forecast forecast;
    forecast.source = source;
    LineReader reader(in, source);
    CsvLine csv;
    std::size_t headerColumns = 0;
    std::size_t wanted = kMaxLineBytes + 1; // every cell of the header, for the column names

    while (reader.Next()) {
        const std::string &line = reader.line();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (headerColumns == 0 && delimiter == 0) delimiter = DetectDelimiter(line, kColumns);
        if (!SplitCsvLine(line, delimiter, wanted, csv))
            throw reader.Error(csv.faultColumn, csv.fault);
        const int endColumn = static_cast<int>(line.size()) + 1;
        if (headerColumns == 0) {
            if (csv.count < kColumns)
                throw reader.Error(endColumn,
                                   "missing column: expected a header row with three columns "
                                   "(interval start, calls, AHT seconds), found " +
                                       std::to_string(csv.count) +
                                       MixedDelimiterNote(line, delimiter, kColumns));
            headerColumns = csv.count;
            for (std::size_t i = kColumns; i < csv.cells.size(); ++i) {
                if (!NamesPatience(csv.cells[i].text)) continue;
                if (forecast.patienceColumn > 0)
                    throw reader.Error(csv.cells[i].column, "a second column named " +
                                                                std::string(kPatienceColumn) +
                                                                ": expected one");
                forecast.patienceColumn = static_cast<int>(i) + 1;
            }
            wanted = std::max<std::size_t>(kColumns, forecast.patienceColumn);
            continue;
        }
        static const char *const kNames[] = {"the interval start", "the calls offered",
                                             "the AHT in seconds"};
        if (csv.count < kColumns)
            throw reader.Error(endColumn, "missing column: expected " +
                                              std::string(kNames[csv.count]) +
                                              " (three columns: interval start, calls, AHT "
                                              "seconds)" +
                                              MixedDelimiterNote(line, delimiter, kColumns));
        // A cell beyond the header's columns is most often a decimal comma in a file
        // separated by commas ("08:00,12,5,180"), which would shift the AHT silently.
        if (csv.lastFilled > headerColumns)
            throw reader.Error(
                csv.lastFilledColumn,
                "found " + std::to_string(csv.lastFilled) + " cells where the header row has " +
                    std::to_string(headerColumns) +
                    (delimiter == ',' ? "; a decimal comma in a file separated by commas must "
                                        "be quoted (\"12,5\"), or the columns separated by "
                                        "semicolons"
                                      : ""));

        const std::vector<CsvCell> &cells = csv.cells;
        ForecastRow row{cells[0].text, 0, 0, 0, reader.number()};
        bool clock = false;
        if (!ParseStart(cells[0].text, row.startMinute, clock))
            throw reader.Error(cells[0].column,
                               "expected the interval start as HH:MM or an ISO 8601 date-time "
                               "such as 2026-03-02T08:30, found " +
                                   QuotedCell(cells[0].text));
        if (forecast.rows.empty()) {
            forecast.clockTimes = clock;
        } else if (clock != forecast.clockTimes) {
            throw reader.Error(cells[0].column,
                               std::string("expected the interval start as ") +
                                   (forecast.clockTimes ? "HH:MM" : "a date-time") +
                                   " like the rows above, found " + QuotedCell(cells[0].text));
        }

        const char mark = DecimalMark(delimiter);
        double calls = 0;
        if (!ParseDecimal(cells[1].text, calls, true, mark))
            throw reader.Error(cells[1].column, "expected the calls offered as a number, found " +
                                                    QuotedCell(cells[1].text) +
                                                    DecimalMarkNote(cells[1].text, delimiter));
        if (calls < 0 || calls > pagecalc::kMaxCalls)
            throw reader.Error(cells[1].column, "expected the calls offered between 0 and " +
                                                    std::to_string(pagecalc::kMaxCalls) +
                                                    ", found " + QuotedCell(cells[1].text));
        row.calls = static_cast<float>(calls);

        double aht = 0;
        if (!ParseDecimal(cells[2].text, aht, true, mark))
            throw reader.Error(cells[2].column, "expected the AHT as whole seconds, found " +
                                                    QuotedCell(cells[2].text) +
                                                    DecimalMarkNote(cells[2].text, delimiter));
        if (aht < 0)
            throw reader.Error(cells[2].column,
                               "expected a non-negative AHT in whole seconds, found " +
                                   QuotedCell(cells[2].text));
        if (aht != std::floor(aht) || aht > pagecalc::kMaxCallSeconds)
            throw reader.Error(cells[2].column, "expected the AHT as whole seconds from 0 to " +
                                                    std::to_string(pagecalc::kMaxCallSeconds) +
                                                    ", found " + QuotedCell(cells[2].text));
        row.ahtSeconds = static_cast<std::int32_t>(aht);

        // The patience cell: blank leaves the row to --patience.
        const std::size_t patience = static_cast<std::size_t>(forecast.patienceColumn);
        if (patience > 0 && patience <= cells.size() && !cells[patience - 1].text.empty()) {
            const CsvCell &cell = cells[patience - 1];
            double seconds = 0;
            if (!ParseDecimal(cell.text, seconds, true, mark) || !(seconds > 0) ||
                seconds > kMaxPatienceSeconds)
                throw reader.Error(cell.column,
                                   "expected the mean patience in seconds, above 0 and at most " +
                                       std::to_string(static_cast<int>(kMaxPatienceSeconds)) +
                                       ", or a blank cell, found " + QuotedCell(cell.text) +
                                       DecimalMarkNote(cell.text, delimiter));
            row.patienceSeconds = seconds;
        }
        forecast.rows.push_back(std::move(row));
    }

    if (headerColumns == 0)
        throw InputError(source, 0, 0, "empty file: expected a header row and intervals");
    if (forecast.rows.empty())
        throw InputError(source, reader.number(), 0,
                         "no intervals: expected rows after the header");
    return forecast;
}

void CheckSpacing(Forecast &forecast, std::int32_t intervalMinutes) {
    auto &rows = forecast.rows;
    const auto fail = [&](const ForecastRow &row, const std::string &what) {
        return InputError(forecast.source, row.line, 1, what);
    };
    std::int64_t spacing = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const ForecastRow &above = rows[i - 1];
        ForecastRow &row = rows[i];
        std::int64_t step = row.startMinute - above.startMinute;
        if (forecast.clockTimes) {
            // Clock times that fall back belong to the next day; the same time twice is a
            // repeated row, not a day's gap.
            step = StepToClockTime(above.startMinute, row.startMinute);
            const bool fellBack = row.startMinute < above.startMinute % kMinutesPerDay;
            if (fellBack && intervalMinutes == 0 && step > kLongestWrapMinutes)
                throw fail(row, "expected a start later than the row above (" + above.start +
                                    "), found " + row.start +
                                    ": HH:MM starts continue on the next day only after "
                                    "midnight; are the rows in descending order? Give "
                                    "--interval to read them a day apart");
            row.startMinute = above.startMinute + step;
        }
        if (step <= 0)
            throw fail(row, "expected a start later than the row above (" + above.start +
                                "), found " + row.start);
        if (intervalMinutes > 0) continue;
        if (spacing == 0) {
            spacing = step;
            if (spacing >= kMinutesPerDay)
                throw fail(row, "the spacing of the starts is " + std::to_string(spacing) +
                                    " minutes, a day or more: give --interval to plan intervals "
                                    "that long");
        } else if (step != spacing) {
            throw fail(row, "non-uniform spacing: expected a start " + std::to_string(spacing) +
                                " minutes after " + above.start + " as in the rows above, found " +
                                row.start + " (" + std::to_string(step) +
                                " minutes); give --interval to set the length");
        }
    }
    if (intervalMinutes > 0) {
        forecast.intervalMinutes = intervalMinutes;
    } else if (rows.size() < 2) {
        throw InputError(forecast.source, rows.front().line, 0,
                         "one interval only: the length cannot be inferred; give --interval");
    } else {
        forecast.intervalMinutes = static_cast<std::int32_t>(spacing);
    }
}

Forecast ReadForecast(std::istream &in, const std::string &source, std::int32_t intervalMinutes,
                      char delimiter) {
    Forecast forecast = ReadForecastRows(in, source, delimiter);
    CheckSpacing(forecast, intervalMinutes);
    return forecast;
}

} // namespace plan
