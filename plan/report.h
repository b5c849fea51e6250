// SPDX-License-Identifier: MIT
// The plan as CSV for a spreadsheet or as an aligned table for a terminal.
#pragma once

#include "plan/plan.h"

#include <string>
#include <vector>

namespace plan {

inline constexpr const char *kCsvHeader =
    "interval,calls,aht_seconds,workload_erlangs,agents_required,service_level_percent,"
    "asa_seconds,delayed_percent,occupancy_percent,agents_scheduled,abandoned_percent";

// The columns that follow kCsvHeader's when the plan has lines or redials (HasLinesOrRedials):
// the lines (blank: no limit), the share of calls blocked and the calls made again.
inline constexpr const char *kCsvLinesHeader = ",lines,blocked_percent,redials_per_interval";

// One line per interval under kCsvHeader (and kCsvLinesHeader) and nothing else, so every row is
// an interval.
// Numbers read as the Agents page shows them, but in full however long (7379868296591.74, not
// the field's 7.38E+12); staff is whole, or has two decimals at most where the interval was
// staffed to 0.01 agent. The new column comes last, so that the others keep their places.
// The cells are separated by `delimiter`: ',' or a tab with a decimal point, ';' with a decimal
// comma, as a spreadsheet set to a German locale reads and writes them.
std::string PlanCsv(const Plan &plan, char delimiter = ',');

// The line PlanCsv writes for an interval, without its newline; `lines` is HasLinesOrRedials of
// its plan (describe.h), which says whether the lines columns are written.
std::string PlanCsvRow(const IntervalPlan &interval, bool lines);

// A row of the plan's table: interval, calls, AHT, workload, required, service level, ASA,
// delayed, occupancy, scheduled, abandoned, and, when the plan has lines or redials
// (HasLinesOrRedials), lines, blocked and redials: the CSV's columns.
using PlanRow = std::vector<std::string>;

// The table's column headings ("Interval", "Calls", "AHT s", ...) for the plan's columns.
PlanRow PlanTableHeadings(const Plan &plan);

// The table's rows, one per interval: the CSV's cells, each number column padded to its most
// decimals so that the points line up.
std::vector<PlanRow> PlanTableRows(const Plan &plan);

// PlanHeading, a blank line, the same rows as a right-aligned table, then PlanTotalsText under a
// rule.
std::string PlanTable(const Plan &plan);

// Three lines naming the model and staff step, the goals and shrinkage, and what the measures
// mean (describe.h).
std::string PlanHeading(const Plan &plan);

// The totals with their units: the calls offered (and those expected to hang up, when some
// interval was planned with Erlang A), and the agent-hours required and scheduled (each interval's
// staff times its length). A heading line, then one line each.
std::string PlanTotalsText(const Plan &plan);

// What --summary writes: PlanHeading, then PlanTotalsText.
std::string PlanSummary(const Plan &plan);

} // namespace plan
