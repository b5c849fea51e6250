// SPDX-License-Identifier: MIT
// The columns of the plan table: which of the plan's CSV columns it shows, and their captions.
#pragma once

#include <QCoreApplication>

namespace planwin {

// The columns every plan shows, and all of them: with lines or redials (plan::HasLinesOrRedials)
// the lines, the blocked share and the redials follow, as in the plan's CSV.
inline constexpr int kPlanColumns = 10;
inline constexpr int kPlanColumnsWithLines = 13;

// The CSV header names (plan::kCsvHeader, plan::kCsvLinesHeader) of the shown columns, in the
// table's order.
inline constexpr const char *kPlanColumnNames[kPlanColumnsWithLines] = {"interval",
                                                                        "calls",
                                                                        "aht_seconds",
                                                                        "workload_erlangs",
                                                                        "agents_required",
                                                                        "service_level_percent",
                                                                        "asa_seconds",
                                                                        "abandoned_percent",
                                                                        "occupancy_percent",
                                                                        "agents_scheduled",
                                                                        "lines",
                                                                        "blocked_percent",
                                                                        "redials_per_interval"};

// Captions of the shown columns.
inline const char *const kPlanColumnCaptions[kPlanColumnsWithLines] = {
    QT_TRANSLATE_NOOP("PlanTable", "Start"),
    QT_TRANSLATE_NOOP("PlanTable", "Calls"),
    QT_TRANSLATE_NOOP("PlanTable", "AHT (s)"),
    QT_TRANSLATE_NOOP("PlanTable", "Workload (Erl)"),
    QT_TRANSLATE_NOOP("PlanTable", "Agents required"),
    QT_TRANSLATE_NOOP("PlanTable", "Service level (%)"),
    QT_TRANSLATE_NOOP("PlanTable", "ASA (s)"),
    QT_TRANSLATE_NOOP("PlanTable", "Abandoned (%)"),
    QT_TRANSLATE_NOOP("PlanTable", "Occupancy (%)"),
    QT_TRANSLATE_NOOP("PlanTable", "Agents scheduled"),
    QT_TRANSLATE_NOOP("PlanTable", "Lines"),
    QT_TRANSLATE_NOOP("PlanTable", "Blocked (%)"),
    QT_TRANSLATE_NOOP("PlanTable", "Redials")};

} // namespace planwin
