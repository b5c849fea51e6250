// SPDX-License-Identifier: MIT
#include "plan/report.h"

#include "plan/numtext.h"

#include <algorithm>
#include <array>
#include <vector>

namespace plan {
namespace {

constexpr std::size_t kColumns = 10;
using Cells = std::array<std::string, kColumns>;

std::string CsvQuoted(const std::string &text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

Cells RowCells(const ForecastRow &row, const IntervalPlan &p) {
    return {row.start,
            FieldText(row.calls, 2),
            std::to_string(row.ahtSeconds),
            FieldText(p.workloadErlangs, 3),
            std::to_string(p.agentsRequired),
            FieldText(p.serviceLevelPercent, 3),
            FieldText(p.asaSeconds, 3),
            FieldText(p.delayedPercent, 3),
            FieldText(p.occupancyPercent, kOccupancyDecimals),
            std::to_string(p.agentsScheduled)};
}

Cells TotalCells(const PlanTotals &totals, const std::string &label) {
    return {label,
            FieldText(totals.calls, 2),
            "",
            "",
            FieldText(totals.agentHoursRequired, 2),
            "",
            "",
            "",
            "",
            FieldText(totals.agentHoursScheduled, 2)};
}

} // namespace

std::string PlanCsv(const Forecast &forecast, const Plan &plan) {
    std::string out = kCsvHeader;
    out += '\n';
    out.reserve(forecast.rows.size() * 64);
    const auto append = [&out](const Cells &cells) {
        for (std::size_t i = 0; i < kColumns; ++i) {
            if (i > 0) out += ',';
            out += CsvQuoted(cells[i]);
        }
        out += '\n';
    };
    for (std::size_t i = 0; i < forecast.rows.size(); ++i)
        append(RowCells(forecast.rows[i], plan.intervals[i]));
    append(TotalCells(plan.totals, "total"));
    return out;
}

std::string PlanTable(const Forecast &forecast, const Plan &plan) {
    static const Cells kHeadings = {"Interval",    "Calls",         "AHT s", "Workload Erl",
                                    "Required",    "Service lvl %", "ASA s", "Delayed %",
                                    "Occupancy %", "Scheduled"};
    std::vector<Cells> rows;
    rows.reserve(forecast.rows.size());
    for (std::size_t i = 0; i < forecast.rows.size(); ++i)
        rows.push_back(RowCells(forecast.rows[i], plan.intervals[i]));
    Cells totals = TotalCells(plan.totals, "Total (agent-hours)");

    // Within a column every number gets the same count of decimals, so the points line up.
    std::array<std::size_t, kColumns> decimals{};
    const auto decimalsOf = [](const std::string &text) -> std::size_t {
        const auto point = text.find('.');
        return point == std::string::npos || text.find('E') != std::string::npos
                   ? 0
                   : text.size() - point - 1;
    };
    for (const auto &cells : rows)
        for (std::size_t i = 1; i < kColumns; ++i)
            decimals[i] = std::max(decimals[i], decimalsOf(cells[i]));
    const auto pad = [&](Cells &cells) {
        for (std::size_t i = 1; i < kColumns; ++i) {
            std::string &text = cells[i];
            if (decimals[i] == 0 || text.empty() || text.find('E') != std::string::npos) continue;
            if (text.find('.') == std::string::npos) text += '.';
            text.append(decimals[i] - decimalsOf(text), '0');
        }
    };
    for (auto &cells : rows)
        pad(cells);
    pad(totals);

    std::array<std::size_t, kColumns> width{};
    const auto widen = [&width](const Cells &cells) {
        for (std::size_t i = 0; i < kColumns; ++i)
            width[i] = std::max(width[i], cells[i].size());
    };
    widen(kHeadings);
    for (const auto &cells : rows)
        widen(cells);
    widen(totals);

    std::string out;
    const auto append = [&](const Cells &cells) {
        std::string line;
        for (std::size_t i = 0; i < kColumns; ++i) {
            const std::string pad(width[i] - cells[i].size(), ' ');
            if (i > 0) line += "  ";
            line += i == 0 ? cells[i] + pad : pad + cells[i]; // text left, numbers right
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + '\n';
    };
    const auto rule = [&] {
        std::size_t total = 2 * (kColumns - 1);
        for (const auto w : width)
            total += w;
        out += std::string(total, '-') + '\n';
    };
    append(kHeadings);
    rule();
    for (const auto &cells : rows)
        append(cells);
    rule();
    append(totals);
    return out;
}

} // namespace plan
