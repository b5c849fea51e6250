// SPDX-License-Identifier: MIT
#include "roster/shifts.h"

#include "plan/forecast.h"
#include "plan/safetext.h"
#include "roster/csvtable.h"

#include <array>
#include <set>

namespace roster {
namespace {

// Monday is index 0. The same index is the bit in a days mask and the value of Weekday, so the
// order must not change.
constexpr std::array<std::string_view, 7> kDayNames = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks alone gives an empty view. Past this test the search from the end must find a
    // character too.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A day's name, its first three letters or all of it, in any case; -1 if none.
int DayIndex(std::string_view word) {
    word = Trim(word);
    // Nothing between the short and the full form matches: "tue" and "TUESDAY" give 1, "Tues"
    // gives -1.
    for (std::size_t d = 0; d < kDayNames.size(); ++d)
        if (SameIgnoringCase(word, kDayNames[d]) ||
            SameIgnoringCase(word, kDayNames[d].substr(0, 3)))
            return static_cast<int>(d);
    return -1;
}

// The columns of the shifts file, in the order of kColumns.
enum class Column {
    // These values index both kColumns and Cells::cells, so a new column must take the same place
    // here and in kColumns.
    Name,
    FirstStart,
    LastStart,
    Step,
    Length,
    Break,
    BreakEarliest,
    BreakLatest,
    MinCount,
    MaxCount,
    Cost,
    Days,
};

struct ColumnSpec {
    const char *name;
    // Where the column's position is kept in ShiftType::columns, which lets ReadRow fill all of
    // them in one loop.
    int ShiftColumns::*member;
    bool required;
};

constexpr ColumnSpec kColumns[] = {
    {"name", &ShiftColumns::name, true},
    {"first_start", &ShiftColumns::firstStart, true},
    {"last_start", &ShiftColumns::lastStart, true},
    {"start_step_minutes", &ShiftColumns::step, true},
    {"length_minutes", &ShiftColumns::length, true},
    {"break_minutes", &ShiftColumns::breakLength, false},
    {"break_earliest_minutes", &ShiftColumns::breakEarliest, false},
    {"break_latest_minutes", &ShiftColumns::breakLatest, false},
    {"min_count", &ShiftColumns::minCount, false},
    {"max_count", &ShiftColumns::maxCount, false},
    {"cost_per_hour", &ShiftColumns::cost, false},
    {"days", &ShiftColumns::days, false},
};

// Catches a column added to one list and not the other, provided Days stays last. Two entries
// swapped would still pass.
static_assert(std::size(kColumns) == static_cast<std::size_t>(Column::Days) + 1);

// A row's cells by column.
struct Cells {
    std::array<plan::CsvCell, std::size(kColumns)> cells;
    const plan::CsvCell &operator[](Column c) const { return cells[static_cast<std::size_t>(c)]; }
};

// The 0-based index of each named column in the header (-1: absent, for optional ones).
std::array<int, std::size(kColumns)> HeaderColumns(const CsvTable &table) {
    std::array<int, std::size(kColumns)> at{};
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        at[i] = table.Column(kColumns[i].name);
        // Unlike in a requirement, column 0 is as good as any other here, as columns are found by
        // name alone. An optional column that is absent keeps its -1, which ReadRow hands on to
        // table.Cell.
        if (at[i] < 0 && kColumns[i].required)
            throw table.Error(0, std::string("missing column ") + kColumns[i].name +
                                     ": expected a header row naming name, first_start, "
                                     "last_start, start_step_minutes, length_minutes and, where "
                                     "wanted, break_minutes, break_earliest_minutes, "
                                     "break_latest_minutes, min_count, max_count, "
                                     "cost_per_hour, days");
    }
    return at;
}

int ClockMinute(const CsvTable &table, const plan::CsvCell &cell, const char *what) {
    std::int64_t minute = 0;
    bool clock = false;
    // Text that parses but is not a bare clock time is refused as well: a shift type's start
    // belongs to no particular date.
    if (!plan::ParseStart(cell.text, minute, clock) || !clock)
        throw table.Error(cell.column, std::string("expected ") + what +
                                           " as a clock time HH:MM, found " +
                                           plan::QuotedCell(cell.text));
    return static_cast<int>(minute);
}

int Minutes(const CsvTable &table, const plan::CsvCell &cell, const char *what, int low) {
    // The caller sets the lower limit: 1 for the step and the length, so neither can be 0, and 0
    // for the break's window. An empty cell comes back without a value and is an error here,
    // whatever the column.
    const auto value = table.OptionalWhole(cell, what, low, kMaxShiftMinutes);
    if (!value)
        throw table.Error(cell.column, std::string("expected ") + what + ", found an empty cell");
    return *value;
}

// The break's length and window, checked against the shift's length.
void ReadBreak(const CsvTable &table, const Cells &cells, ShiftType &s) {
    const plan::CsvCell &length = cells[Column::Break];
    s.breakMinutes =
        table.OptionalWhole(length, "the break in minutes", 0, kMaxShiftMinutes).value_or(0);
    // A blank cell and a 0 both mean no break. The window's cells are then not read, so what they
    // hold is not checked.
    if (s.breakMinutes == 0) return;
    if (s.breakMinutes >= s.lengthMinutes)
        throw table.Error(length.column, "a break of " + std::to_string(s.breakMinutes) +
                                             " minutes in a shift of " +
                                             std::to_string(s.lengthMinutes) +
                                             ": expected a break shorter than the shift");
    // Once there is a break, both window cells must be filled, although their columns are optional
    // in the header.
    s.breakEarliest =
        Minutes(table, cells[Column::BreakEarliest],
                "the earliest start of the break in minutes after the shift's start", 0);
    s.breakLatest = Minutes(table, cells[Column::BreakLatest],
                            "the latest start of the break in minutes after the shift's start", 0);
    // The break must leave some work before it, as the check on its latest end below leaves some
    // after it.
    if (s.breakEarliest == 0)
        throw table.Error(cells[Column::BreakEarliest].column,
                          "the break would start with the shift: expected the "
                          "earliest start of the break after the shift's start");
    if (s.breakLatest < s.breakEarliest)
        throw table.Error(cells[Column::BreakLatest].column,
                          "expected the latest start of the break at or after the earliest (" +
                              std::to_string(s.breakEarliest) + " minutes), found " +
                              std::to_string(s.breakLatest));
    // Ending together with the shift is refused too. In a shift of 480 minutes with a break of 30,
    // a latest start of 450 ends at 480 and fails, while 449 passes. As the earliest start is no
    // later than the latest, the whole window then fits.
    if (s.breakLatest + s.breakMinutes >= s.lengthMinutes)
        throw table.Error(cells[Column::BreakLatest].column,
                          "a break starting " + std::to_string(s.breakLatest) +
                              " minutes after the start ends " +
                              std::to_string(s.breakLatest + s.breakMinutes) +
                              " minutes after it, not inside the shift of " +
                              std::to_string(s.lengthMinutes) + " minutes");
}

ShiftType ReadRow(const CsvTable &table, const std::array<int, std::size(kColumns)> &at) {
    Cells cells;
    ShiftType s;
    s.line = table.line();
    // `at`, `cells` and kColumns share the index i. The column of each cell is stored with the
    // shift type, so that a fault found after this row has been read can still name its place.
    for (std::size_t i = 0; i < at.size(); ++i) {
        cells.cells[i] = table.Cell(at[i]);
        s.columns.*kColumns[i].member = cells.cells[i].column;
    }
    s.name = cells[Column::Name].text;
    if (s.name.empty())
        throw table.Error(cells[Column::Name].column,
                          "expected the shift type's name, found an empty cell");
    s.firstStart = ClockMinute(table, cells[Column::FirstStart], "the first start");
    s.lastStart = ClockMinute(table, cells[Column::LastStart], "the last start");
    s.stepMinutes = Minutes(table, cells[Column::Step], "the minutes between two starts", 1);
    s.lengthMinutes = Minutes(table, cells[Column::Length], "the shift's length in minutes", 1);
    // Needs lengthMinutes, which the break is checked against, so it must follow the line that
    // reads it.
    ReadBreak(table, cells, s);
    // A blank count stays without a value, which differs from 0: a max_count of 0 is a maximum, a
    // blank one sets none. The two are compared only when both are given.
    s.minCount =
        table.OptionalWhole(cells[Column::MinCount], "the least agents per day", 0, kMaxCount);
    s.maxCount =
        table.OptionalWhole(cells[Column::MaxCount], "the most agents per day", 0, kMaxCount);
    if (s.minCount && s.maxCount && *s.minCount > *s.maxCount)
        throw table.Error(cells[Column::MinCount].column,
                          "min_count " + std::to_string(*s.minCount) + " is above max_count " +
                              std::to_string(*s.maxCount));
    // A blank cost leaves the default of ShiftType in place. Number's lower limit lets 0 through,
    // so 0 is refused by a check of its own.
    if (!cells[Column::Cost].text.empty()) {
        s.costPerHour =
            table.Number(cells[Column::Cost], "the cost per paid hour", 0, kMaxCostPerHour);
        if (s.costPerHour == 0)
            throw table.Error(cells[Column::Cost].column,
                              "expected a cost per paid hour above 0, found " +
                                  plan::QuotedCell(cells[Column::Cost].text));
    }
    const auto days = ParseDays(cells[Column::Days].text);
    if (!days)
        throw table.Error(cells[Column::Days].column,
                          "expected days such as Mon-Fri or Sat,Sun (blank: "
                          "every day), found " +
                              plan::QuotedCell(cells[Column::Days].text));
    s.days = *days;
    return s;
}

} // namespace

std::string_view WeekdayName(Weekday day) {
    // The view points into string literals, so it stays valid after the call.
    return kDayNames[static_cast<std::size_t>(day)].substr(0, 3);
}

Weekday WeekdayOfDay(std::int64_t day) {
    // Day 0, 1970-01-01, was a Thursday, index 3. Adding 7 after the first remainder keeps days
    // before it in range: day -4 gives -1, then 6, a Sunday.
    return static_cast<Weekday>(((day + 3) % 7 + 7) % 7);
}

std::optional<std::uint8_t> ParseDays(std::string_view text) {
    // Blank means every day, but only for the whole text; an empty item between commas is an error
    // below.
    if (Trim(text).empty()) return kEveryDay;
    std::uint8_t days = 0;
    while (true) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // The item is split at its first dash, so "Mon-Wed-Fri" leaves "Wed-Fri" as the last day,
        // which is no day's name, and the whole text is refused.
        const auto dash = item.find('-');
        const int first = DayIndex(item.substr(0, dash));
        const int last = dash == std::string_view::npos ? first : DayIndex(item.substr(dash + 1));
        if (first < 0 || last < 0) return std::nullopt;
        // Runs from first to last and wraps after Sunday: Fri-Mon sets bits 4, 5, 6 and 0, which
        // makes 113. Both ends are within 0 to 6 by now, so the loop does meet `last`. Days named
        // twice just set the same bit again.
        for (int d = first;; d = (d + 1) % 7) {
            days |= static_cast<std::uint8_t>(1u << d);
            if (d == last) break;
        }
        if (comma == std::string_view::npos) return days;
        text.remove_prefix(comma + 1);
    }
}

std::vector<ShiftType> ReadShiftTypes(std::istream &in, const std::string &source, char delimiter) {
    CsvTable table(in, source, delimiter, 5,
                   "the columns of a shift type (name, first_start, ...)");
    // The header is resolved once, before the rows, so a missing required column is reported ahead
    // of any fault in a row.
    const auto at = HeaderColumns(table);
    std::vector<ShiftType> types;
    std::set<std::string> names;
    while (table.Next()) {
        ShiftType s = ReadRow(table, at);
        // Names are compared exactly, so "Early" and "early" are two types. The set keeps its own
        // copy, which leaves s whole for the message and for the move below.
        if (!names.insert(s.name).second)
            throw table.Error(s.columns.name, "a second shift type named " +
                                                  plan::QuotedCell(s.name) +
                                                  ": expected each name once");
        types.push_back(std::move(s));
    }
    // A header without rows is an error, so callers get at least one type.
    if (types.empty())
        throw plan::InputError(source, table.line(), 0,
                               "no shift types: expected rows after the header");
    return types;
}

} // namespace roster
