// SPDX-License-Identifier: MIT
#include "plan/shrinkage.h"

#include "plan/csvline.h"
#include "plan/inputerror.h"
#include "plan/numtext.h"
#include "plan/safetext.h"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <istream>

namespace plan {
namespace {

struct UnitSpelling {
    const char *text;
    RateUnit unit;
};

// The page's captions first, then the short forms a planner types in a text editor.
constexpr UnitSpelling kSpellings[] = {
    {"minutes per 8 hr day", RateUnit::MinutesPer8HourDay},
    {"minutes per week", RateUnit::MinutesPerWeek},
    {"hours per week", RateUnit::HoursPerWeek},
    {"hours per month", RateUnit::HoursPerMonth},
    {"hours per year", RateUnit::HoursPerYear},
    {"weeks per year", RateUnit::WeeksPerYear},
    {"min/day", RateUnit::MinutesPer8HourDay},
    {"min/week", RateUnit::MinutesPerWeek},
    {"h/week", RateUnit::HoursPerWeek},
    {"h/month", RateUnit::HoursPerMonth},
    {"h/year", RateUnit::HoursPerYear},
    {"weeks/year", RateUnit::WeeksPerYear},
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool FindUnit(const std::string &text, RateUnit &unit) {
    const std::string key = Lower(text);
    for (const auto &spelling : kSpellings)
        if (key == spelling.text) {
            unit = spelling.unit;
            return true;
        }
    return false;
}

} // namespace

const char *RateUnitName(RateUnit unit) {
    static const char *const kNames[] = {"Minutes per 8 Hr Day", "Minutes per Week",
                                         "Hours per Week",       "Hours per Month",
                                         "Hours per Year",       "Weeks per Year"};
    return kNames[static_cast<int>(unit)];
}

double ShrinkagePercent(RateUnit unit, double amount, double weekHours, double yearHours) {
    // Left to right in extended precision; a zero week or year is a division by zero and
    // the event then counts 0.
    const long double a = amount;
    const long double week = weekHours;
    const long double year = yearHours;
    std::feclearexcept(FE_ALL_EXCEPT);
    long double percent = 0;
    switch (unit) {
    case RateUnit::MinutesPer8HourDay:
        percent = a / 60 / 8 * 100;
        break;
    case RateUnit::MinutesPerWeek:
        percent = a / 60 / week * 100;
        break;
    case RateUnit::HoursPerWeek:
        percent = a / week * 100;
        break;
    case RateUnit::HoursPerMonth:
        percent = a / (year / 12) * 100;
        break;
    case RateUnit::HoursPerYear:
        percent = a / year * 100;
        break;
    case RateUnit::WeeksPerYear:
        percent = week * a / year * 100;
        break;
    }
    // The flags catch the fault; the finiteness test keeps that true should the compiler
    // move the arithmetic across the flag calls.
    if (std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW) || !std::isfinite(percent))
        return 0;
    return static_cast<double>(percent);
}

void CalcShrinkage(ShrinkageProfile &profile) {
    profile.yearHours = HeldValue(static_cast<long double>(profile.weekHours) * 52, 2);
    long double total = 0;
    for (auto &event : profile.events) {
        event.percent = HeldValue(
            ShrinkagePercent(event.unit, event.amount, profile.weekHours, profile.yearHours), 2);
        total += event.percent;
    }
    profile.totalPercent = HeldValue(total, 2);
}

ShrinkageProfile ReadShrinkageProfile(std::istream &in, const std::string &source, char delimiter) {
    ShrinkageProfile profile;
    LineReader reader(in, source);
    CsvLine csv;
    int weekLine = 0;
    while (reader.Next()) {
        const std::string &line = reader.line();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        if (delimiter == 0) delimiter = DetectDelimiter(line, 2);
        if (!SplitCsvLine(line, delimiter, 3, csv)) throw reader.Error(csv.faultColumn, csv.fault);
        const std::vector<CsvCell> &cells = csv.cells;
        const int endColumn = static_cast<int>(line.size()) + 1;
        const char mark = DecimalMark(delimiter);
        const bool week = Lower(cells[0].text) == "week_hours";
        const std::size_t columns = week ? 2 : 3;
        // A further cell is most often a decimal comma in a file separated by commas
        // ("Breaks,7,5,min/day"), which would shift the unit or shorten the week silently.
        if (csv.lastFilled > columns)
            throw reader.Error(csv.lastFilledColumn,
                               "found " + std::to_string(csv.lastFilled) + " cells, expected " +
                                   std::to_string(columns) +
                                   (delimiter == ','
                                        ? "; a decimal comma in a file separated by commas must "
                                          "be quoted (\"7,5\"), or the columns separated by "
                                          "semicolons"
                                        : ""));
        if (week) {
            if (weekLine != 0)
                throw reader.Error(cells[0].column, "week_hours is given twice (first on line " +
                                                        std::to_string(weekLine) + ")");
            if (csv.count < 2)
                throw reader.Error(endColumn, "missing column: expected the paid hours per week" +
                                                  MixedDelimiterNote(line, delimiter, 2));
            if (!ParseDecimal(cells[1].text, profile.weekHours, false, mark) ||
                profile.weekHours <= 0)
                throw reader.Error(cells[1].column,
                                   "expected the paid hours per week as a positive number, "
                                   "found " +
                                       QuotedCell(cells[1].text) +
                                       DecimalMarkNote(cells[1].text, delimiter));
            weekLine = reader.number();
            continue;
        }
        if (csv.count < 3)
            throw reader.Error(endColumn,
                               std::string("missing column: expected ") +
                                   (csv.count < 2 ? "the amount" : "the rate unit") +
                                   " (event, amount, unit)" +
                                   MixedDelimiterNote(line, delimiter, csv.count < 2 ? 2 : 3));
        ShrinkageEvent event;
        event.name = cells[0].text;
        if (!ParseDecimal(cells[1].text, event.amount, true, mark))
            throw reader.Error(cells[1].column, "expected the amount as a number, found " +
                                                    QuotedCell(cells[1].text) +
                                                    DecimalMarkNote(cells[1].text, delimiter));
        if (!FindUnit(cells[2].text, event.unit))
            throw reader.Error(cells[2].column,
                               "expected a rate unit (Minutes per 8 Hr Day, Minutes per Week, "
                               "Hours per Week, Hours per Month, Hours per Year, Weeks per "
                               "Year), found " +
                                   QuotedCell(cells[2].text));
        profile.events.push_back(std::move(event));
    }
    if (weekLine == 0)
        throw InputError(source, 0, 0,
                         reader.number() == 0
                             ? "empty file: expected week_hours and events"
                             : "missing week_hours: expected a line week_hours,<paid "
                               "hours per week>");
    CalcShrinkage(profile);
    if (profile.totalPercent < 0 || profile.totalPercent >= 100)
        throw InputError(source, 0, 0,
                         "expected a total shrinkage from 0 up to but not including 100 percent, "
                         "found " +
                             FieldText(profile.totalPercent, 2));
    return profile;
}

} // namespace plan
