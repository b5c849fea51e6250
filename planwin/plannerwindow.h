// SPDX-License-Identifier: MIT
// The Day Planner: a window of its own in which a forecast is typed, pasted or opened, planned
// at once through the planner's library, and shown as a table, a chart and a what-if table.
#pragma once

#include <QMainWindow>

class PlannerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PlannerWindow(QWidget *parent = nullptr);
    ~PlannerWindow() override;

    // Reads a forecast file into the grid and plans it. False, with the reader's message shown,
    // when the file cannot be read; the grid is then left as it was.
    bool openForecast(const QString &path);
};
