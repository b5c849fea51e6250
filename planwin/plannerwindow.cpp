// SPDX-License-Identifier: MIT
#include "plannerwindow.h"

PlannerWindow::PlannerWindow(QWidget *parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("PlannerWindow"));
    setWindowTitle(tr("Korvan Day Planner"));
}

PlannerWindow::~PlannerWindow() = default;

bool PlannerWindow::openForecast(const QString &) {
    return false;
}
