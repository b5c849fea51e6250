// SPDX-License-Identifier: MIT
#include "roster/requirement.h"

#include "pagecalc/limits.h"
#include "plan/intervalgrid.h"
#include "plan/safetext.h"
#include "roster/csvtable.h"

#include <chrono>

namespace roster {
namespace {

// The agents column: the one named, else kDefaultColumn, else the second of two.
int AgentsColumn(const CsvTable &table, const std::string &named) {
    // A named column must be found and must not be column 0: that one holds the interval starts,
    // so it gets its own message. There is no falling back to kDefaultColumn when the name is
    // wrong.
    if (!named.empty()) {
        const int column = table.Column(named);
        if (column <= 0)
            throw table.Error(0, column == 0 ? "the column " + plan::QuotedCell(named) +
                                                   " holds the interval starts; name the "
                                                   "column of agents"
                                             : "no column named " + plan::QuotedCell(named) +
                                                   " in the header row");
        return column;
    }
    // The default is taken only to the right of the starts. A file of two columns then needs no
    // known name, as its second column can be nothing but the agents.
    if (const int column = table.Column(kDefaultColumn); column > 0) return column;
    if (table.header().size() == 2) return 1;
    throw table.Error(0, std::string("expected a column named ") + kDefaultColumn +
                             " (korvan-plan's output) or two columns (start, agents); "
                             "--column names the column to read");
}

// Places HH:MM rows on days, checks that the starts rise on a uniform grid and sets the
// interval length.
void SetGrid(Requirement &r) {
    // Grid faults point at column 1, where the starts are, and at the line kept in the row, since
    // the table has been read to its end by now.
    const auto fail = [&r](const RequirementRow &row, const std::string &what) {
        return plan::InputError(r.source, row.line, 1, what);
    };
    // The message takes its line from rows.front(), so the caller must have refused an empty list
    // before this.
    if (r.rows.size() < 2)
        throw plan::InputError(r.source, r.rows.front().line, 0,
                               "one interval only: expected two or more rows, whose spacing "
                               "gives the interval length");
    // HH:MM starts that fall back by any step continue on the next day.
    plan::GridWalk grid({r.clockTimes, true, plan::kMinutesPerDay, plan::GridLength::DividesADay});
    // Rows go through the walk in file order because each start is judged against the ones above
    // it.
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        RequirementRow &row = r.rows[i];
        const plan::GridFault fault = grid.Next(row.minute);
        if (fault == plan::GridFault::None) continue;
        const RequirementRow &above = r.rows[i - 1]; // the first row breaks nothing
        switch (fault) {
        case plan::GridFault::None:
            break;
        case plan::GridFault::LongFallBack: // none with these rules
        case plan::GridFault::NotLater:
            throw fail(row, "expected a start later than the row above (" + above.start +
                                "), found " + plan::SafeText(row.start));
        case plan::GridFault::BadLength:
            throw fail(row, "the starts are " + std::to_string(grid.spacing()) +
                                " minutes apart: expected an interval length that divides "
                                "a day (5, 10, 15, 30, 60 minutes...)");
        case plan::GridFault::Uneven:
            // With starts 08:00, 08:15 and 08:45 the spacing is 15 and the step 30, so the third
            // row is refused: 15 minutes after 08:15 was expected.
            throw fail(row, "non-uniform grid: expected a start " + std::to_string(grid.spacing()) +
                                " minutes after " + above.start + " as in the rows above, found " +
                                plan::SafeText(row.start) + " (" + std::to_string(grid.step()) +
                                " minutes)");
        }
    }
    // Set once every row has passed. A spacing that divides a day is at most 1440, so the
    // narrowing loses nothing.
    r.intervalMinutes = static_cast<std::int32_t>(grid.spacing());
}

// Holds for 0 to 99: 7 gives "07". From 100 on, the first character would no longer be a digit.
std::string TwoDigits(long value) {
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

} // namespace

std::string ClockText(std::int64_t minute) {
    // DayOf rounds down, so the rest is 0 to 1439 even before day 0: minute -30 is on day -1, and
    // -30 + 1440 = 1410 gives "23:30".
    const std::int64_t ofDay = minute - DayOf(minute) * kMinutesPerDay;
    return TwoDigits(static_cast<long>(ofDay / 60)) + ":" +
           TwoDigits(static_cast<long>(ofDay % 60));
}

std::string DayText(std::int64_t day, bool clockTimes) {
    // Days of an HH:MM requirement count from 0 inside and from 1 in the outputs.
    if (clockTimes) return std::to_string(day + 1);
    using namespace std::chrono;
    // Dated days count from 1970-01-01, as sys_days does, so the number converts without an
    // offset.
    const year_month_day date{sys_days{days{day}}};
    const int year = static_cast<int>(date.year());
    // The year is written as two pairs, 2026 as "20" and "26", which suits years 0 to 9999.
    return TwoDigits(year / 100) + TwoDigits(year % 100) + "-" +
           TwoDigits(static_cast<long>(static_cast<unsigned>(date.month()))) + "-" +
           TwoDigits(static_cast<long>(static_cast<unsigned>(date.day())));
}

Requirement ReadRequirement(std::istream &in, const std::string &source, const std::string &column,
                            char delimiter) {
    CsvTable table(in, source, delimiter, 2, "an interval start and a number of agents");
    Requirement r;
    r.source = source;
    const int agents = AgentsColumn(table, column);
    r.column = table.header()[static_cast<std::size_t>(agents)].text;
    const int calls = table.Column("calls");
    const int aht = table.Column("aht_seconds");
    // Both columns are needed, and neither may be column 0. With one of them missing, the other is
    // ignored and the rows keep calls and ahtSeconds at 0.
    r.hasCalls = calls > 0 && aht > 0;
    while (table.Next()) {
        const plan::CsvCell start = table.Cell(0);
        // Date-times keep their clock time, so that the shifts' HH:MM starts and the days fall
        // where the file's reader sees them.
        RequirementRow row{start.text,
                           plan::ReadStartCell(start, source, table.line(), r.rows.empty(),
                                               r.clockTimes, plan::StartClock::Local),
                           0, table.line(), 0};
        // The row starts with 0 for its agents and column; both are filled from this cell, the
        // column being kept for later messages.
        const plan::CsvCell cell = table.Cell(agents);
        row.column = cell.column;
        row.agents =
            table.Number(cell, "the agents required (" + r.column + ")", 0, kMaxRequiredAgents);
        if (r.hasCalls) {
            row.calls =
                table.Number(table.Cell(calls), "the calls offered", 0, pagecalc::kMaxCalls);
            row.ahtSeconds =
                table.Number(table.Cell(aht), "the AHT in seconds", 0, pagecalc::kMaxCallSeconds);
        }
        r.rows.push_back(std::move(row));
    }
    // Must come before SetGrid, which reads the first row without checking that there is one.
    if (r.rows.empty())
        throw plan::InputError(source, table.line(), 0,
                               "no intervals: expected rows after the header");
    // The grid can be judged only over the complete list, as the interval length comes from the
    // spacing between rows.
    SetGrid(r);
    return r;
}

} // namespace roster
