// SPDX-License-Identifier: MIT
#include "plan/forecast.h"

#include "pagecalc/limits.h"
#include "plan/csvline.h"
#include "plan/inputerror.h"
#include "plan/intervalgrid.h"
#include "plan/plan.h"
#include "plan/safetext.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <istream>
#include <string_view>

namespace plan {
namespace {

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

// True when a header cell is `name`, its letters in any case.
bool NamesColumn(std::string_view cell, std::string_view name) {
    if (cell.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(cell[i])) != name[i]) return false;
    return true;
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

namespace {

// Notes column i (0-based) as the one named `name`; a second such column is refused.
void NoteColumn(const LineReader &reader, const CsvCell &cell, std::size_t i, const char *name,
                int &column) {
    if (column > 0)
        throw reader.Error(cell.column,
                           "a second column named " + std::string(name) + ": expected one");
    column = static_cast<int>(i) + 1;
}

// The header row: at least the three columns; of further ones, which name the patience and the
// lines. Returns the count of its columns, beyond which a row may fill no cell.
std::size_t ReadHeader(const LineReader &reader, const CsvLine &csv, char delimiter,
                       Forecast &forecast) {
    const std::string &line = reader.line();
    if (csv.count < kColumns)
        throw reader.Error(static_cast<int>(line.size()) + 1,
                           "missing column: expected a header row with three columns "
                           "(interval start, calls, AHT seconds), found " +
                               std::to_string(csv.count) +
                               MixedDelimiterNote(line, delimiter, kColumns));
    for (std::size_t i = kColumns; i < csv.cells.size(); ++i) {
        const CsvCell &cell = csv.cells[i];
        if (NamesColumn(cell.text, kPatienceColumn))
            NoteColumn(reader, cell, i, kPatienceColumn, forecast.patienceColumn);
        else if (NamesColumn(cell.text, kLinesColumn))
            NoteColumn(reader, cell, i, kLinesColumn, forecast.linesColumn);
    }
    return csv.count;
}

// A row fills the three columns and no cell beyond the header's.
void CheckRowCells(const LineReader &reader, const CsvLine &csv, char delimiter,
                   std::size_t headerColumns) {
    static const char *const kNames[] = {"the interval start", "the calls offered",
                                         "the AHT in seconds"};
    const std::string &line = reader.line();
    if (csv.count < kColumns)
        throw reader.Error(static_cast<int>(line.size()) + 1,
                           "missing column: expected " + std::string(kNames[csv.count]) +
                               " (three columns: interval start, calls, AHT seconds)" +
                               MixedDelimiterNote(line, delimiter, kColumns));
    // A cell beyond the header's columns is most often a decimal comma in a file separated by
    // commas ("08:00,12,5,180"), which would shift the AHT silently.
    if (csv.lastFilled > headerColumns)
        throw reader.Error(csv.lastFilledColumn,
                           "found " + std::to_string(csv.lastFilled) +
                               " cells where the header row has " + std::to_string(headerColumns) +
                               (delimiter == ',' ? "; a decimal comma in a file separated by "
                                                   "commas must be quoted (\"12,5\"), or the "
                                                   "columns separated by semicolons"
                                                 : ""));
}

// The calls offered, within the Agents page's field.
float ReadCalls(const LineReader &reader, const CsvCell &cell, char delimiter) {
    double calls = 0;
    if (!ParseDecimal(cell.text, calls, true, DecimalMark(delimiter)))
        throw reader.Error(cell.column, "expected the calls offered as a number, found " +
                                            QuotedCell(cell.text) +
                                            DecimalMarkNote(cell.text, delimiter));
    if (calls < 0 || calls > pagecalc::kMaxCalls)
        throw reader.Error(cell.column, "expected the calls offered between 0 and " +
                                            std::to_string(pagecalc::kMaxCalls) + ", found " +
                                            QuotedCell(cell.text));
    return static_cast<float>(calls);
}

// The AHT in whole seconds, within the Agents page's field.
std::int32_t ReadAht(const LineReader &reader, const CsvCell &cell, char delimiter) {
    double aht = 0;
    if (!ParseDecimal(cell.text, aht, true, DecimalMark(delimiter)))
        throw reader.Error(cell.column, "expected the AHT as whole seconds, found " +
                                            QuotedCell(cell.text) +
                                            DecimalMarkNote(cell.text, delimiter));
    if (aht < 0)
        throw reader.Error(cell.column, "expected a non-negative AHT in whole seconds, found " +
                                            QuotedCell(cell.text));
    if (aht != std::floor(aht) || aht > pagecalc::kMaxCallSeconds)
        throw reader.Error(cell.column, "expected the AHT as whole seconds from 0 to " +
                                            std::to_string(pagecalc::kMaxCallSeconds) + ", found " +
                                            QuotedCell(cell.text));
    return static_cast<std::int32_t>(aht);
}

// The cell of an optional column (1-based; 0: none); nullptr for no column or a blank cell.
const CsvCell *OptionalCell(const std::vector<CsvCell> &cells, int column) {
    const auto i = static_cast<std::size_t>(column);
    if (i == 0 || i > cells.size() || cells[i - 1].text.empty()) return nullptr;
    return &cells[i - 1];
}

// The row's own patience from the patience cell; none for a blank cell or no column, which
// leaves the row to --patience.
std::optional<double> ReadPatience(const LineReader &reader, const std::vector<CsvCell> &cells,
                                   const Forecast &forecast, char delimiter) {
    const CsvCell *found = OptionalCell(cells, forecast.patienceColumn);
    if (!found) return {};
    const CsvCell &cell = *found;
    double seconds = 0;
    if (!ParseDecimal(cell.text, seconds, true, DecimalMark(delimiter)) ||
        !kPatienceRange.Contains(seconds))
        throw reader.Error(cell.column, "expected the mean patience in seconds, " +
                                            RangeText(kPatienceRange) +
                                            ", or a blank cell, found " + QuotedCell(cell.text) +
                                            DecimalMarkNote(cell.text, delimiter));
    return seconds;
}

// The row's own lines from the lines cell: a whole number in kLinesRange; none for a blank cell or
// no column, which leaves the row to --lines.
std::optional<double> ReadLines(const LineReader &reader, const std::vector<CsvCell> &cells,
                                const Forecast &forecast, char delimiter) {
    const CsvCell *found = OptionalCell(cells, forecast.linesColumn);
    if (!found) return {};
    const CsvCell &cell = *found;
    double lines = 0;
    if (!ParseDecimal(cell.text, lines, true, DecimalMark(delimiter)) ||
        !kLinesRange.Contains(lines) || lines != std::floor(lines))
        throw reader.Error(cell.column, "expected the lines as a whole number " +
                                            RangeText(kLinesRange) + ", or a blank cell, found " +
                                            QuotedCell(cell.text) +
                                            DecimalMarkNote(cell.text, delimiter));
    return lines;
}

} // namespace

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
        if (headerColumns == 0) {
            headerColumns = ReadHeader(reader, csv, delimiter, forecast);
            forecast.delimiter = delimiter;
            wanted =
                std::max<std::size_t>({kColumns, static_cast<std::size_t>(forecast.patienceColumn),
                                       static_cast<std::size_t>(forecast.linesColumn)});
            continue;
        }
        CheckRowCells(reader, csv, delimiter, headerColumns);
        const std::vector<CsvCell> &cells = csv.cells;
        ForecastRow row{cells[0].text, 0, 0, 0, reader.number()};
        row.startMinute = ReadStartCell(cells[0], source, reader.number(), forecast.rows.empty(),
                                        forecast.clockTimes, StartClock::Utc);
        row.calls = ReadCalls(reader, cells[1], delimiter);
        row.ahtSeconds = ReadAht(reader, cells[2], delimiter);
        row.patienceSeconds = ReadPatience(reader, cells, forecast, delimiter);
        row.lines = ReadLines(reader, cells, forecast, delimiter);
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
    // With --interval the starts need only rise, and HH:MM starts may fall back by any step.
    const bool inferred = intervalMinutes == 0;
    GridWalk grid({forecast.clockTimes, inferred, inferred ? kLongestWrapMinutes : kMinutesPerDay,
                   GridLength::ShorterThanADay});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ForecastRow &row = rows[i];
        const GridFault fault = grid.Next(row.startMinute);
        if (fault == GridFault::None) continue;
        const ForecastRow &above = rows[i - 1]; // the first row breaks nothing
        const std::string later =
            "expected a start later than the row above (" + above.start + "), found " + row.start;
        switch (fault) {
        case GridFault::None:
            break;
        case GridFault::LongFallBack:
            throw fail(row, later +
                                ": HH:MM starts continue on the next day only after midnight; "
                                "are the rows in descending order? Give --interval to read them "
                                "a day apart");
        case GridFault::NotLater:
            throw fail(row, later);
        case GridFault::BadLength:
            throw fail(row, "the spacing of the starts is " + std::to_string(grid.spacing()) +
                                " minutes, a day or more: give --interval to plan intervals "
                                "that long");
        case GridFault::Uneven:
            throw fail(row, "non-uniform spacing: expected a start " +
                                std::to_string(grid.spacing()) + " minutes after " + above.start +
                                " as in the rows above, found " + row.start + " (" +
                                std::to_string(grid.step()) +
                                " minutes); give --interval to set the length");
        }
    }
    if (intervalMinutes > 0) {
        forecast.intervalMinutes = intervalMinutes;
    } else if (rows.size() < 2) {
        throw InputError(forecast.source, rows.front().line, 0,
                         "one interval only: the length cannot be inferred; give --interval");
    } else {
        forecast.intervalMinutes = static_cast<std::int32_t>(grid.spacing());
    }
}

Forecast ReadForecast(std::istream &in, const std::string &source, std::int32_t intervalMinutes,
                      char delimiter) {
    Forecast forecast = ReadForecastRows(in, source, delimiter);
    CheckSpacing(forecast, intervalMinutes);
    return forecast;
}

} // namespace plan
