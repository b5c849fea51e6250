// SPDX-License-Identifier: MIT
// What the Day Planner writes and prints of a plan. Files are written as korvan-plan writes
// them: whole or not at all, never over one of the plan's inputs.
#pragma once

#include "plan/plan.h"

#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QWidget;

namespace planwin {

// Each export refuses, with a message naming both files, to write over the plan's forecast
// (plan.source, the path it was read from) or over one of `inputs`: other files the plan was
// made from, such as a shrinkage profile. A failed export leaves the file as it was, or makes
// none; `error` then says why.

// The plan as CSV: the bytes korvan-plan -o writes for the same forecast and options, its
// columns separated by `delimiter` as korvan-plan writes the plan of a forecast so separated
// (';': decimal commas).
bool ExportPlanCsv(const plan::Plan &plan, const QString &path, QString &error,
                   const QStringList &inputs = {});
bool ExportPlanCsv(const plan::Plan &plan, const QString &path, QString &error,
                   const QStringList &inputs, char delimiter);
// The chart as SVG (the bytes korvan-plan --chart writes) or PNG (the same picture at twice the
// drawing's size on white, as korvan-plan --chart draws it).
bool ExportChartSvg(const plan::Plan &plan, const QString &path, QString &error,
                    const QStringList &inputs = {});
bool ExportChartPng(const plan::Plan &plan, const QString &path, QString &error,
                    const QStringList &inputs = {});
// A PDF report: goals and model, the table, the chart and the totals, on the locale's paper.
bool ExportPlanPdf(const plan::Plan &plan, const QString &path, QString &error,
                   const QStringList &inputs = {});
// Prints the same report, through a print preview.
void PrintPlan(const plan::Plan &plan, QWidget *parent);

// Paints the report's pages on a printer or PDF writer, in the device's page layout: the
// heading (the forecast, the model, the goals and what the measures mean), the table with its
// header repeated on every page, the chart and the totals, and under each page its number.
void PaintPlanReport(const plan::Plan &plan, QPagedPaintDevice &device);

// The paper the user's locale prints on (its LC_PAPER): Letter where that is used, else A4.
QPageSize LocalePageSize();
// The standard page of a paper size in millimetres, such as the locale gives (216 x 279 is
// Letter); a size of no standard page as it is; A4 for a size that is not one.
QPageSize PageSizeOfPaper(QSizeF millimetres);

} // namespace planwin
