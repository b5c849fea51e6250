// SPDX-License-Identifier: MIT
// What the Day Planner writes and prints of a plan. Files are written as korvan-plan writes
// them: whole or not at all, never over one of the plan's inputs.
#pragma once

#include "plan/plan.h"

#include <QString>

class QWidget;

namespace planwin {

// The plan as CSV: the bytes korvan-plan -o writes for the same forecast and options.
bool ExportPlanCsv(const plan::Plan &plan, const QString &path, QString &error);
// The chart as SVG (the bytes korvan-plan --chart writes) or PNG.
bool ExportChartSvg(const plan::Plan &plan, const QString &path, QString &error);
bool ExportChartPng(const plan::Plan &plan, const QString &path, QString &error);
// A PDF report: goals and model, the table, the chart and the totals, on the locale's paper.
bool ExportPlanPdf(const plan::Plan &plan, const QString &path, QString &error);
// Prints the same report, through a print preview.
void PrintPlan(const plan::Plan &plan, QWidget *parent);

} // namespace planwin
