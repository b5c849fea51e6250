// SPDX-License-Identifier: MIT
#include "plan/report.h"

#include "pagecalc/fieldtext.h"
#include "plan/csvline.h"
#include "plan/csvwrite.h"
#include "plan/describe.h"
#include "plan/staffing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

namespace plan {
namespace {

using Cells = PlanRow;

// A number as a result field with that many decimals shows it; the planner's files always
// take '.' as the decimal point.
std::string Shown(double value, int decimals) {
    return pagecalc::FieldText(value, decimals, ".");
}

// Walks an interval's cells in the columns' order, giving each to `sink` as text, a number
// with its decimals, a whole number, a staff figure or a blank; with `lines`, also its lines
// (blank for no limit), blocking and redials.
template <class Sink> void VisitRow(const IntervalPlan &interval, bool lines, Sink &sink) {
    // The order and number of cells here must match PlanTableHeadings and the CSV header
    // constants: eleven cells, or fourteen with lines. A cell added here needs its heading in
    // both, or the figures after it stand under the wrong names.
    const IntervalInputs &in = interval.inputs;
    const IntervalResult &r = interval.result;
    const StaffStep step = interval.method.step;
    sink.Text(in.start.view());
    sink.Number(in.calls, 2);
    sink.Whole(in.ahtSeconds);
    sink.Number(r.workloadErlangs, 3);
    sink.Staff(r.agentsRequired, step);
    sink.Number(r.serviceLevelPercent, 3);
    sink.Number(r.asaSeconds, 3);
    sink.Number(r.delayedPercent, 3);
    sink.Number(r.occupancyPercent, kOccupancyDecimals);
    sink.Staff(r.agentsScheduled, step);
    sink.Number(r.abandonedPercent, 3);
    if (lines) {
        // An interval without a limit still gives a cell, so that its blocking and redials do not
        // slide one column to the left.
        if (r.lines)
            sink.Number(*r.lines, 0);
        else
            sink.Text({});
        sink.Number(r.blockedPercent, 3);
        sink.Number(r.redialsPerInterval, 2);
    }
}

// The cells as the table shows them, in the result fields' 14 characters.
struct CellSink {
    Cells cells;
    void Text(std::string_view text) { cells.emplace_back(text); }
    void Number(double value, int decimals) { cells.push_back(Shown(value, decimals)); }
    void Whole(std::int64_t value) { cells.push_back(std::to_string(value)); }
    void Staff(double agents, StaffStep step) { cells.push_back(StaffText(agents, step)); }
};

// A CSV line written straight into the file's text, every figure in full with the file's
// decimal mark: a year's plan has hundreds of thousands of cells.
struct CsvSink {
    // The sink owns neither the text nor the mark: the string behind out and the character behind
    // mark must outlive it.
    std::string &out;
    char delimiter;
    std::string_view mark;
    // Holds for one line only, so each row needs a new sink; a reused one would start its next
    // line with a delimiter.
    bool first = true;

    void Next() {
        if (!first) out += delimiter;
        first = false;
    }
    void Text(std::string_view text) {
        Next();
        AppendCsvQuoted(out, text, delimiter);
    }
    void Number(double value, int decimals) {
        Next();
        pagecalc::AppendFullFieldText(out, value, decimals, mark);
    }
    void Whole(std::int64_t value) {
        Next();
        // The longest 64-bit value, the least negative one, takes 20 characters with its sign, so
        // to_chars cannot run out of room and its error code needs no check.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    }
    void Staff(double agents, StaffStep step) {
        // The cast drops any fraction, so it relies on a whole-step staff being whole already. The
        // -1 of a schedule beyond the limit passes through as -1.
        if (step == StaffStep::Hundredth)
            Number(agents, 2);
        else
            Whole(static_cast<std::int64_t>(agents));
    }
};

Cells RowCells(const IntervalPlan &interval, bool lines) {
    CellSink sink;
    VisitRow(interval, lines, sink);
    // A member of a local is not moved implicitly on return; without std::move every cell would be
    // copied.
    return std::move(sink.cells);
}

// Pads each number from column `first` on to its column's count of decimals, so that the
// points line up.
void AlignDecimals(std::vector<Cells> &rows, std::size_t first) {
    // Counts the characters after the point: "12.50" has 5 characters with the point at index 2,
    // so 2 decimals. A figure with an exponent counts as 0, so that it does not widen its column.
    const auto decimalsOf = [](const std::string &text) -> std::size_t {
        const auto point = text.find('.');
        return point == std::string::npos || text.find('E') != std::string::npos
                   ? 0
                   : text.size() - point - 1;
    };
    // front() below needs at least one row, and a plan without intervals has none.
    if (rows.empty()) return;
    // Sized by the first row, so no row may have more cells than that one. PlanTableRows keeps to
    // this by passing the same lines flag for every row.
    std::vector<std::size_t> decimals(rows.front().size(), 0);
    for (const auto &cells : rows)
        for (std::size_t i = first; i < cells.size(); ++i)
            decimals[i] = std::max(decimals[i], decimalsOf(cells[i]));
    for (auto &cells : rows)
        for (std::size_t i = first; i < cells.size(); ++i) {
            std::string &text = cells[i];
            if (decimals[i] == 0 || text.empty() || text.find('E') != std::string::npos) continue;
            // The point must come before the zeros: in a column of 2 decimals "7" becomes "7." and
            // then "7.00", where zeros alone would make it "700".
            if (text.find('.') == std::string::npos) text += '.';
            text.append(decimals[i] - decimalsOf(text), '0');
        }
}

} // namespace

std::string PlanCsv(const Plan &plan, char delimiter) {
    const bool lines = HasLinesOrRedials(plan);
    std::string out = kCsvHeader;
    if (lines) out += kCsvLinesHeader;
    // Done while out holds only the header, so that commas within the rows' own text are never
    // touched.
    std::replace(out.begin(), out.end(), ',', delimiter);
    out += '\n';
    // An estimate of the bytes per row, to spare regrowing the string; longer rows cost a
    // reallocation and nothing else.
    out.reserve(out.size() + plan.intervals.size() * (lines ? 112 : 96));
    // Kept in a local outside the loop because each row's sink only views this character.
    const char mark = DecimalMark(delimiter);
    for (const IntervalPlan &interval : plan.intervals) {
        CsvSink sink{out, delimiter, std::string_view(&mark, 1)};
        VisitRow(interval, lines, sink);
        out += '\n';
    }
    return out;
}

// Writes the line with a comma and a decimal point whatever the plan's file uses, and without a
// line end. The caller decides on the three extra cells, since one interval cannot tell whether
// its plan has those columns.
std::string PlanCsvRow(const IntervalPlan &interval, bool lines) {
    std::string out;
    CsvSink sink{out, ',', "."};
    VisitRow(interval, lines, sink);
    return out;
}

PlanRow PlanTableHeadings(const Plan &plan) {
    Cells headings = {"Interval",    "Calls",         "AHT s",      "Workload Erl",
                      "Required",    "Service lvl %", "ASA s",      "Delayed %",
                      "Occupancy %", "Scheduled",     "Abandoned %"};
    // PlanTableRows and PlanCsv ask the same question of the whole plan, which keeps headings and
    // cells equal in number even for intervals without lines of their own.
    if (HasLinesOrRedials(plan)) headings.insert(headings.end(), {"Lines", "Blocked %", "Redials"});
    return headings;
}

std::vector<PlanRow> PlanTableRows(const Plan &plan) {
    const bool lines = HasLinesOrRedials(plan);
    std::vector<Cells> rows;
    rows.reserve(plan.intervals.size());
    for (const IntervalPlan &interval : plan.intervals)
        rows.push_back(RowCells(interval, lines));
    AlignDecimals(rows, 1);
    return rows;
}

std::string PlanTable(const Plan &plan) {
    const Cells headings = PlanTableHeadings(plan);
    const std::size_t columns = headings.size();
    const std::vector<Cells> rows = PlanTableRows(plan);

    std::vector<std::size_t> width(columns, 0);
    const auto widen = [&width](const Cells &cells) {
        // Reads one cell per heading, so a row shorter than the headings would be read past its
        // end.
        for (std::size_t i = 0; i < width.size(); ++i)
            width[i] = std::max(width[i], cells[i].size());
    };
    widen(headings);
    for (const auto &cells : rows)
        widen(cells);

    std::string out = PlanHeading(plan) + "\n";
    const auto append = [&](const Cells &cells) {
        std::string line;
        for (std::size_t i = 0; i < columns; ++i) {
            // The subtraction cannot wrap below zero, because widen has already seen the headings
            // and every row.
            const std::string pad(width[i] - cells[i].size(), ' ');
            if (i > 0) line += "  ";
            line += i == 0 ? cells[i] + pad : pad + cells[i]; // text left, numbers right
        }
        // The last column is right-aligned, so spaces end a line only where its cell is blank.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + '\n';
    };
    const auto rule = [&] {
        // Two spaces stand between neighbouring columns: widths of 5, 6 and 4 give 2 * 2 + 15 = 19
        // dashes.
        std::size_t total = 2 * (columns - 1);
        for (const auto w : width)
            total += w;
        out += std::string(total, '-') + '\n';
    };
    append(headings);
    rule();
    for (const auto &cells : rows)
        append(cells);
    rule();
    return out + PlanTotalsText(plan);
}

std::string PlanHeading(const Plan &plan) {
    return "Model: " + ModelText(plan, "; ") + "\n" + GoalsText(plan.options, "; ") + "\n" +
           DefinitionsText(plan) + "\n";
}

std::string PlanTotalsText(const Plan &plan) {
    // Only exactly 1 takes the singular: "1 interval", but "0 intervals" and "30 minutes".
    const auto count = [](std::size_t n, const char *unit) {
        return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
    };
    std::vector<std::array<std::string, 3>> lines = {
        {"Calls offered", Shown(static_cast<double>(plan.totals.calls), 2), "calls"}};
    // Callers hang up only under Erlang A, and under Erlang X with patience.
    if (std::any_of(plan.intervals.begin(), plan.intervals.end(), [](const IntervalPlan &p) {
            // One such interval is enough to show the line. Under Erlang X the test is whether a
            // patience is set, not its value, so a patience of 0 counts too.
            return p.method.model == Model::ErlangA ||
                   (p.method.model == Model::ErlangX && p.inputs.patienceSeconds);
        }))
        lines.push_back({"Calls abandoned",
                         Shown(static_cast<double>(plan.totals.callsAbandoned), 2), "calls"});
    // The same condition as for the table's extra columns, so these totals appear exactly when
    // their columns do.
    if (HasLinesOrRedials(plan)) {
        lines.push_back(
            {"Calls blocked", Shown(static_cast<double>(plan.totals.callsBlocked), 2), "calls"});
        lines.push_back({"Redials", Shown(static_cast<double>(plan.totals.redials), 2), "calls"});
    }
    lines.push_back({"Agents required",
                     Shown(static_cast<double>(plan.totals.agentHoursRequired), 2), "agent-hours"});
    lines.push_back({"Agents scheduled",
                     Shown(static_cast<double>(plan.totals.agentHoursScheduled), 2),
                     "agent-hours"});
    // The widths are taken once all lines are collected, since which lines there are depends on
    // the plan.
    std::size_t label = 0, number = 0;
    for (const auto &line : lines) {
        label = std::max(label, line[0].size());
        number = std::max(number, line[1].size());
    }
    std::string out = "Totals over " + count(plan.intervals.size(), "interval") + " of " +
                      count(static_cast<std::size_t>(plan.intervalMinutes), "minute") + ":\n";
    // Labels are padded to the longest plus two spaces and numbers are right-aligned: beside
    // "Agents scheduled" (16 characters), "Calls offered" (13) gets 16 - 13 + 2 = 5 spaces before
    // the number's column.
    for (const auto &line : lines)
        out += "  " + line[0] + std::string(label - line[0].size() + 2, ' ') +
               std::string(number - line[1].size(), ' ') + line[1] + " " + line[2] + "\n";
    return out;
}

std::string PlanSummary(const Plan &plan) {
    return PlanHeading(plan) + PlanTotalsText(plan);
}

} // namespace plan
