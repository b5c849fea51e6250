// SPDX-License-Identifier: MIT
// The Day Planner: a window of its own in which a forecast is typed, pasted or opened, planned
// at once through the planner's library, and shown as a table, a chart and a what-if table.
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QTableView;
class QTimer;
class QUndoStack;

namespace plan {
struct Plan;
}
namespace planwin {
class ChartView;
class ForecastModel;
class GoalsPanel;
class PlanRunner;
class PlanTableModel;
class WhatIfModel;
struct PlanOutcome;
} // namespace planwin

class PlannerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PlannerWindow(QWidget *parent = nullptr);
    ~PlannerWindow() override;

    // Reads a forecast file into the grid and plans it. False, with the reader's message shown,
    // when the file cannot be read; the grid is then left as it was.
    bool openForecast(const QString &path);

    // Saves the forecast grid as CSV to path, whole or not at all, separated as the opened file
    // was (semicolons with decimal commas, tabs or commas); false with a message shown.
    bool saveForecast(const QString &path);
    // Exports the plan as CSV to path, separated as the opened file was: the bytes korvan-plan
    // -o writes for that file. False with `error` saying why (no plan yet, or the export's
    // refusal).
    bool exportPlanCsv(const QString &path, QString &error);
    // Puts a block copied from a spreadsheet into the grid at the current row (all of it when
    // the grid has no current row); false, the grid unchanged, with the fault shown.
    bool pasteForecast(const QString &text);

    // The message shown last (a fault, or empty once a plan stands).
    QString message() const;
    // The newest plan shown; null before the first.
    const planwin::PlanOutcome *currentPlan() const;
    // True while a plan is being worked out.
    bool planning() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenus();
    void replan();
    void showPlan(std::shared_ptr<const planwin::PlanOutcome> outcome);
    void showMessage(const QString &text);
    void setPlanCurrent(bool current);
    void selectInterval(int interval);
    void copySelection();
    void paste();
    void openDialog();
    bool save();
    bool saveAs();
    // saveForecast, its fault also in a message box.
    bool saveInteractively(const QString &path);
    // Asks where, then writes the plan's export there; a refusal in a message box.
    void exportWith(const QString &title, const QString &filter, const QString &suffix,
                    const std::function<bool(const plan::Plan &, const QString &, QString &,
                                             const QStringList &)> &write);
    // The files besides the forecast that the plan was made from (the shrinkage profile).
    QStringList planInputs() const;
    void addRecent(const QString &path);
    void updateRecentMenu();
    bool confirmDiscard();
    void setCurrentPath(const QString &path);

    QUndoStack *undo_;
    planwin::ForecastModel *forecast_;
    planwin::PlanTableModel *planModel_;
    planwin::WhatIfModel *whatIf_;
    planwin::PlanRunner *runner_;
    planwin::GoalsPanel *goals_;
    planwin::ChartView *chart_;
    QTableView *forecastTable_, *planTable_, *whatIfTable_;
    QLabel *message_, *totals_, *whatIfCaption_;
    QProgressBar *progress_;
    QTimer *progressDelay_;
    QMenu *recentMenu_ = nullptr;
    QString path_;
    char fileDelimiter_ = ','; // the opened forecast file's column separator
    std::shared_ptr<const planwin::PlanOutcome> shown_;
    int selected_ = -1;
    bool opening_ = false; // a file is being read for openForecast
};
