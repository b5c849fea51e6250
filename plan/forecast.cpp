// SPDX-License-Identifier: MIT
#include "plan/forecast.h"

#include "pagecalc/limits.h"
#include "plan/csvline.h"
#include "plan/inputerror.h"

#include <cctype>
#include <cmath>
#include <istream>
#include <string_view>

namespace plan {
namespace {

constexpr std::int64_t kMinutesPerDay = 1440;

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

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool ValidDate(int y, int m, int d) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// HH:MM[:SS] at pos into minutes of the day.
bool ClockTime(std::string_view text, std::size_t &pos, int &minuteOfDay) {
    int h = 0, m = 0, s = 0;
    if (!Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, m))
        return false;
    if (pos < text.size() && text[pos] == ':')
        if (!Expect(text, pos, ':') || !Digits(text, pos, 2, s) || s != 0) return false;
    if (h > 23 || m > 59) return false;
    minuteOfDay = h * 60 + m;
    return true;
}

std::string Describe(const std::string &text) {
    return text.empty() ? "an empty cell" : "\"" + text + "\"";
}

} // namespace

bool ParseStart(const std::string &text, std::int64_t &minute, bool &clockTime) {
    std::size_t pos = 0;
    int minuteOfDay = 0;
    if (text.size() >= 3 && text[2] == ':') {
        if (!ClockTime(text, pos, minuteOfDay) || pos != text.size()) return false;
        minute = minuteOfDay;
        clockTime = true;
        return true;
    }
    int y = 0, mo = 0, d = 0;
    if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, d) || !ValidDate(y, mo, d))
        return false;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return false;
    ++pos;
    if (!ClockTime(text, pos, minuteOfDay)) return false;
    int offset = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos++] == '-' ? -1 : 1;
        int oh = 0, om = 0;
        if (!Digits(text, pos, 2, oh) || !Expect(text, pos, ':') || !Digits(text, pos, 2, om) ||
            oh > 23 || om > 59)
            return false;
        offset = sign * (oh * 60 + om);
    }
    if (pos != text.size()) return false;
    minute = DaysFromCivil(y, mo, d) * kMinutesPerDay + minuteOfDay - offset;
    clockTime = false;
    return true;
}

Forecast ReadForecast(std::istream &in, const std::string &source, std::int32_t intervalMinutes) {
    Forecast forecast;
    forecast.source = source;
    std::string line;
    std::vector<CsvCell> cells;
    int lineNo = 0;
    bool header = false;
    std::int64_t previous = 0;
    std::int64_t spacing = 0;
    const auto fail = [&](int column, const std::string &what) -> InputError {
        return InputError(source, lineNo, column, what);
    };

    while (ReadLine(in, line)) {
        ++lineNo;
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (!SplitCsvLine(line, cells))
            throw fail(0, "a quoted cell is not closed before the end of the line");
        const int endColumn = static_cast<int>(line.size()) + 1;
        if (!header) {
            if (cells.size() < 3)
                throw fail(endColumn, "missing column: expected a header row with three "
                                      "columns (interval start, calls, AHT seconds), found " +
                                          std::to_string(cells.size()));
            header = true;
            continue;
        }
        static const char *const kNames[] = {"the interval start", "the calls offered",
                                             "the AHT in seconds"};
        if (cells.size() < 3)
            throw fail(endColumn, "missing column: expected " + std::string(kNames[cells.size()]) +
                                      " (three columns: interval start, calls, AHT seconds)");

        ForecastRow row{cells[0].text, 0, 0, 0, lineNo};
        bool clock = false;
        if (!ParseStart(cells[0].text, row.startMinute, clock))
            throw fail(cells[0].column, "expected the interval start as HH:MM or an ISO 8601 "
                                        "date-time such as 2026-03-02T08:30, found " +
                                            Describe(cells[0].text));
        if (forecast.rows.empty()) {
            forecast.clockTimes = clock;
        } else if (clock != forecast.clockTimes) {
            throw fail(cells[0].column, std::string("expected the interval start as ") +
                                            (forecast.clockTimes ? "HH:MM" : "a date-time") +
                                            " like the rows above, found " +
                                            Describe(cells[0].text));
        }

        double calls = 0;
        if (!ParseDecimal(cells[1].text, calls, true))
            throw fail(cells[1].column,
                       "expected the calls offered as a number, found " + Describe(cells[1].text));
        if (calls < 0 || calls > pagecalc::kMaxCalls)
            throw fail(cells[1].column, "expected the calls offered between 0 and " +
                                            std::to_string(pagecalc::kMaxCalls) + ", found " +
                                            cells[1].text);
        row.calls = static_cast<float>(calls);

        double aht = 0;
        if (!ParseDecimal(cells[2].text, aht, true))
            throw fail(cells[2].column,
                       "expected the AHT as whole seconds, found " + Describe(cells[2].text));
        if (aht < 0)
            throw fail(cells[2].column,
                       "expected a non-negative AHT in whole seconds, found " + cells[2].text);
        if (aht != std::floor(aht) || aht > pagecalc::kMaxCallSeconds)
            throw fail(cells[2].column, "expected the AHT as whole seconds from 0 to " +
                                            std::to_string(pagecalc::kMaxCallSeconds) + ", found " +
                                            cells[2].text);
        row.ahtSeconds = static_cast<std::int32_t>(aht);

        if (!forecast.rows.empty()) {
            // Clock times that fall back belong to the next day; the same time twice is a
            // repeated row, not a day's gap.
            if (clock && row.startMinute != previous)
                while (row.startMinute < previous)
                    row.startMinute += kMinutesPerDay;
            const std::int64_t step = row.startMinute - previous;
            if (step <= 0)
                throw fail(cells[0].column, "expected a start later than the row above (" +
                                                forecast.rows.back().start + "), found " +
                                                cells[0].text);
            if (intervalMinutes == 0) {
                if (spacing == 0) {
                    spacing = step;
                } else if (step != spacing) {
                    throw fail(cells[0].column, "non-uniform spacing: expected a start " +
                                                    std::to_string(spacing) + " minutes after " +
                                                    forecast.rows.back().start +
                                                    " as in the rows above, found " +
                                                    cells[0].text + " (" + std::to_string(step) +
                                                    " minutes); give --interval to set the length");
                }
            }
        }
        previous = row.startMinute;
        forecast.rows.push_back(std::move(row));
    }

    if (!header) throw InputError(source, 0, 0, "empty file: expected a header row and intervals");
    if (forecast.rows.empty())
        throw InputError(source, lineNo, 0, "no intervals: expected rows after the header");
    if (intervalMinutes > 0) {
        forecast.intervalMinutes = intervalMinutes;
    } else if (forecast.rows.size() < 2) {
        throw InputError(source, forecast.rows.front().line, 0,
                         "one interval only: the length cannot be inferred; give --interval");
    } else if (spacing > pagecalc::kMaxIntervalMinutes) {
        throw InputError(
            source, forecast.rows[1].line, 1,
            "expected intervals of at most " + std::to_string(pagecalc::kMaxIntervalMinutes) +
                " minutes, found a spacing of " + std::to_string(spacing) + " minutes");
    } else {
        forecast.intervalMinutes = static_cast<std::int32_t>(spacing);
    }
    return forecast;
}

} // namespace plan
