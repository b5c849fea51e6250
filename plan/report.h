// SPDX-License-Identifier: MIT
// The plan as CSV for a spreadsheet or as an aligned table for a terminal.
#pragma once

#include "plan/forecast.h"
#include "plan/staffing.h"

#include <string>

namespace plan {

inline constexpr const char *kCsvHeader =
    "interval,calls,aht_seconds,workload_erlangs,agents_required,service_level_percent,"
    "asa_seconds,delayed_percent,occupancy_percent,agents_scheduled";

// One line per interval under kCsvHeader and nothing else, so every row is an interval.
// Numbers read as the Agents page shows them.
std::string PlanCsv(const Forecast &forecast, const Plan &plan);

// The same rows as a right-aligned table, then PlanSummary under a rule.
std::string PlanTable(const Forecast &forecast, const Plan &plan);

// The totals with their units: the calls offered, and the agent-hours required and scheduled
// (each interval's staff times its length). A heading line, then one line each.
std::string PlanSummary(const Forecast &forecast, const Plan &plan);

} // namespace plan
