// SPDX-License-Identifier: MIT
#include "plan/shrinkage.h"

#include "pagecalc/fieldtext.h"
#include "plan/csvline.h"
#include "plan/inputerror.h"
#include "plan/plan.h"
#include "plan/safetext.h"

#include <algorithm>
#include <cctype>
#include <istream>

namespace plan {
namespace {

using pagecalc::RateUnit;

struct UnitSpelling {
    const char *text;
    RateUnit unit;
};

// Short forms a planner types in a text editor, besides the page's captions.
constexpr UnitSpelling kShortForms[] = {
    {"min/day", RateUnit::MinutesPer8HourDay}, {"min/week", RateUnit::MinutesPerWeek},
    {"h/week", RateUnit::HoursPerWeek},        {"h/month", RateUnit::HoursPerMonth},
    {"h/year", RateUnit::HoursPerYear},        {"weeks/year", RateUnit::WeeksPerYear},
};

// The cast through unsigned char matters: std::tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The page's captions in any case, or a short form.
bool FindUnit(const std::string &text, RateUnit &unit) {
    // Only the typed text and the captions are lowered, so entries in kShortForms must be written
    // in lower case to match. When nothing matches, unit keeps its old value.
    const std::string key = Lower(text);
    for (const RateUnit candidate : pagecalc::kRateUnits)
        if (key == Lower(std::string(pagecalc::RateUnitCaption(candidate)))) {
            unit = candidate;
            return true;
        }
    for (const auto &spelling : kShortForms)
        if (key == spelling.text) {
            unit = spelling.unit;
            return true;
        }
    return false;
}

// The captions of the six units, in list order: "Minutes per 8 Hr Day, ..., Weeks per Year".
std::string UnitCaptions() {
    std::string list;
    for (const RateUnit unit : pagecalc::kRateUnits) {
        if (!list.empty()) list += ", ";
        list += pagecalc::RateUnitCaption(unit);
    }
    return list;
}

} // namespace

// Needs weekHours and each event's unit and amount; the remaining fields are overwritten, so it
// can be run again after a change. Year hours come first because the percentages use them.
void CalcShrinkage(ShrinkageProfile &profile) {
    profile.yearHours = pagecalc::HeldValue(pagecalc::YearHours(profile.weekHours), 2);
    std::vector<double> held;
    held.reserve(profile.events.size());
    for (auto &event : profile.events) {
        event.percent =
            pagecalc::HeldValue(pagecalc::ShrinkagePercent(event.unit, event.amount,
                                                           profile.weekHours, profile.yearHours),
                                2);
        // The total is built from rounded percentages, so it agrees with adding up the shown ones:
        // three events of 1.004 are held as 1.00 each and give 3.00, not 3.01.
        held.push_back(event.percent);
    }
    profile.totalPercent = pagecalc::HeldValue(pagecalc::ShrinkageTotal(held), 2);
}

// Lines are checked and stored one by one, and nothing is computed until the last is read. An
// error throws at once, so no partly filled profile is returned.
ShrinkageProfile ReadShrinkageProfile(std::istream &in, const std::string &source, char delimiter) {
    ShrinkageProfile profile;
    LineReader reader(in, source);
    CsvLine csv;
    int weekLine = 0;
    while (reader.Next()) {
        const std::string &line = reader.line();
        const auto first = line.find_first_not_of(" \t");
        // Blank lines and comments, indented ones included, are skipped before the delimiter is
        // detected, so punctuation in a comment cannot decide it.
        if (first == std::string::npos || line[first] == '#') continue;
        // Detected once: the result is nonzero from then on and holds for the rest of the file,
        // also as the choice of decimal mark.
        if (delimiter == 0) delimiter = DetectDelimiter(line, 2);
        if (!SplitCsvLine(line, delimiter, 3, csv)) throw reader.Error(csv.faultColumn, csv.fault);
        const std::vector<CsvCell> &cells = csv.cells;
        // One past the last character, counted from 1, so a missing cell is reported where it
        // should have begun: column 9 for "Breaks,7".
        const int endColumn = static_cast<int>(line.size()) + 1;
        const char mark = DecimalMark(delimiter);
        const bool week = Lower(cells[0].text) == "week_hours";
        // The limit is compared with the last filled cell, so empty cells at the end of a line are
        // accepted, while "week_hours,37,5" fills a third cell and is refused.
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
            // Zero means not seen yet; otherwise weekLine holds the line to name in this message.
            if (weekLine != 0)
                throw reader.Error(cells[0].column, "week_hours is given twice (first on line " +
                                                        std::to_string(weekLine) + ")");
            // The count is checked before cells[1] is read below.
            if (csv.count < 2)
                throw reader.Error(endColumn, "missing column: expected the paid hours per week" +
                                                  MixedDelimiterNote(line, delimiter, 2));
            // The sign test runs only after a successful parse. Zero is refused as well as
            // negative hours, since the percentages are taken relative to the paid time.
            if (!ParseDecimal(cells[1].text, profile.weekHours, false, mark) ||
                profile.weekHours <= 0)
                throw reader.Error(cells[1].column,
                                   "expected the paid hours per week as a positive number, "
                                   "found " +
                                       QuotedCell(cells[1].text) +
                                       DecimalMarkNote(cells[1].text, delimiter));
            weekLine = reader.number();
            // The week line is not an event. It may stand anywhere in the file, even after the
            // events, because the percentages wait for CalcShrinkage.
            continue;
        }
        // The message names the first cell that is absent: "Breaks" alone lacks the amount,
        // "Breaks,30" the rate unit.
        if (csv.count < 3)
            throw reader.Error(endColumn,
                               std::string("missing column: expected ") +
                                   (csv.count < 2 ? "the amount" : "the rate unit") +
                                   " (event, amount, unit)" +
                                   MixedDelimiterNote(line, delimiter, csv.count < 2 ? 2 : 3));
        // Its percent stays 0 until CalcShrinkage fills it in.
        ShrinkageEvent event;
        event.name = cells[0].text;
        if (!ParseDecimal(cells[1].text, event.amount, true, mark))
            throw reader.Error(cells[1].column, "expected the amount as a number, found " +
                                                    QuotedCell(cells[1].text) +
                                                    DecimalMarkNote(cells[1].text, delimiter));
        if (!FindUnit(cells[2].text, event.unit))
            throw reader.Error(cells[2].column, "expected a rate unit (" + UnitCaptions() +
                                                    "), found " + QuotedCell(cells[2].text));
        // Events keep the file's order, and a repeated name is not merged: both entries count
        // toward the total.
        profile.events.push_back(std::move(event));
    }
    // The fault belongs to no single line, hence line and column 0. A reader still at number 0 has
    // read nothing; a file holding only comments gets the second message.
    if (weekLine == 0)
        throw InputError(source, 0, 0,
                         reader.number() == 0
                             ? "empty file: expected week_hours and events"
                             : "missing week_hours: expected a line week_hours,<paid "
                               "hours per week>");
    // Must follow the loop and the check above, as it needs the week hours and every event.
    CalcShrinkage(profile);
    // The rounded total is what is tested, so 99.996 is held as 100.00 and refused.
    // ScheduledAgents divides by 100 minus the shrinkage, which has to stay above zero.
    if (!kShrinkageRange.Contains(profile.totalPercent))
        throw InputError(source, 0, 0,
                         "expected a total shrinkage " + RangeText(kShrinkageRange) +
                             " percent, found " +
                             pagecalc::FieldText(profile.totalPercent, 2, "."));
    return profile;
}

} // namespace plan
