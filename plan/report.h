// SPDX-License-Identifier: MIT
// The plan as CSV for a spreadsheet or as an aligned table for a terminal.
#pragma once

#include "plan/forecast.h"
#include "plan/staffing.h"

#include <string>

namespace plan {

inline constexpr const char *kCsvHeader =
    "interval,calls,aht_seconds,workload_erlangs,agents_required,service_level_percent,"
    "asa_seconds,delayed_percent,occupancy_percent,agents_scheduled,abandoned_percent";

// One line per interval under kCsvHeader and nothing else, so every row is an interval.
// Numbers read as the Agents page shows them; staff is whole, or has two decimals at most when
// `options` plan fractional staff. The new column comes last, so that the others keep their
// places.
std::string PlanCsv(const Forecast &forecast, const Plan &plan, const PlanOptions &options);

// PlanHeading, a blank line, the same rows as a right-aligned table, then PlanTotalsText under a
// rule.
std::string PlanTable(const Forecast &forecast, const Plan &plan, const PlanOptions &options);

// Three lines naming the model and staff step, the goals and shrinkage, and what the measures
// mean (describe.h).
std::string PlanHeading(const Forecast &forecast, const PlanOptions &options);

// The totals with their units: the calls offered (and those expected to hang up, when callers
// do), and the agent-hours required and scheduled (each interval's staff times its length). A
// heading line, then one line each.
std::string PlanTotalsText(const Forecast &forecast, const Plan &plan, const PlanOptions &options);

// What --summary writes: PlanHeading, then PlanTotalsText.
std::string PlanSummary(const Forecast &forecast, const Plan &plan, const PlanOptions &options);

} // namespace plan
