// SPDX-License-Identifier: MIT
#include "planexport.h"

namespace planwin {

bool ExportPlanCsv(const plan::Plan &, const QString &, QString &error) {
    error = QStringLiteral("not built yet");
    return false;
}

bool ExportChartSvg(const plan::Plan &, const QString &, QString &error) {
    error = QStringLiteral("not built yet");
    return false;
}

bool ExportChartPng(const plan::Plan &, const QString &, QString &error) {
    error = QStringLiteral("not built yet");
    return false;
}

bool ExportPlanPdf(const plan::Plan &, const QString &, QString &error) {
    error = QStringLiteral("not built yet");
    return false;
}

void PrintPlan(const plan::Plan &, QWidget *) {}

} // namespace planwin
