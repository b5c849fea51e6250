// SPDX-License-Identifier: MIT
#include "plannerwindow.h"

#include "chartview.h"
#include "forecastmodel.h"
#include "goalspanel.h"
#include "plancolumns.h"
#include "planexport.h"
#include "planrunner.h"
#include "plantablemodel.h"

#include "plan/describe.h"
#include "plan/inputfiles.h"
#include "plan/outputfiles.h"
#include "plan/xlsxread.h"
#include "plan/xlsxwrite.h"

#include "pagecalc/fieldtext.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <fstream>
#include <set>
#include <sstream>

using namespace planwin;

namespace {

// A scroll area as wide as the goals it holds, scrolling only up and down.
class GoalsScrollArea : public QScrollArea {
public:
    // The goals box is handed over later through setWidget(), so the size hints below have to cope
    // with there being no widget yet.
    explicit GoalsScrollArea(QWidget *parent)
        : QScrollArea(parent) {
        setObjectName(QStringLiteral("goalsScroll"));
        // The goals box follows the width of the viewport. Since the horizontal bar is off,
        // content wider than the area could not be reached, which is why the hints below ask for
        // the full width.
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // Without this override the splitter could squeeze the area narrower than the goals need. With
    // no widget set, the width is just that of the scroll bar and frame.
    QSize minimumSizeHint() const override {
        return {WidthFor(widget() ? widget()->minimumSizeHint().width() : 0),
                QScrollArea::minimumSizeHint().height()};
    }
    QSize sizeHint() const override {
        return {WidthFor(widget() ? widget()->sizeHint().width() : 0),
                QScrollArea::sizeHint().height()};
    }

private:
    // Room for the vertical bar is counted even while it is hidden, so its appearance does not
    // cover the goals. A 300 pixel panel with a 14 pixel bar and no frame asks for 314.
    int WidthFor(int inner) const {
        return inner + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    }
};

// Kept to one digit: updateRecentMenu() builds both the mnemonic and the Alt+number shortcut from
// the entry's position.
constexpr int kRecentFiles = 8;
// How long a plan may take before the progress bar shows.
constexpr int kProgressDelayMs = 250;

// QSettings cannot be copied, so the object is built directly in the caller's place. Different
// calls open the same store under these two names; changing either name would orphan the saved
// goals, geometry and recent files.
QSettings Settings() {
    return QSettings(QStringLiteral("Korvan"), QStringLiteral("Day Planner"));
}

// A table that reads its accessible name from its caption and fits its rows to the font.
QTableView *MakeTable(const char *name, const QString &caption, QWidget *parent) {
    auto *table = new QTableView(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setAccessibleName(caption);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(false);
    // Fixed rows: a year of intervals lays out without measuring every row.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Since rows no longer measure themselves, their height comes from the font: a font 17 pixels
    // high gives rows of 25.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    // Column widths from the first rows only: measuring a thousand rows of a year on every
    // new plan would hold up the window.
    table->horizontalHeader()->setResizeContentsPrecision(100);
    return table;
}

// A caption over a control, naming it for a screen reader as well.
QLabel *Caption(const QString &text, QWidget *buddy, QWidget *parent) {
    // With a buddy set, the mnemonic in the caption moves focus to the control: the O of
    // "F&orecast" goes to the forecast table.
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The selected cells of a table, or all of it, as tab-separated lines under the columns'
// captions: what a spreadsheet pastes.
QString TableText(const QTableView *table) {
    const QAbstractItemModel *model = table->model();
    if (!model) return {};
    // Sets sort the indexes and drop repeats, so the lines come out in table order whatever the
    // order of selection. The result is the grid of the rows and columns touched: cells (0,1) and
    // (2,3) yield rows 0 and 2 under columns 1 and 3, four cells in all.
    std::set<int> rows, columns;
    const QModelIndexList selected =
        table->selectionModel() ? table->selectionModel()->selectedIndexes() : QModelIndexList();
    for (const QModelIndex &index : selected) {
        rows.insert(index.row());
        columns.insert(index.column());
    }
    // With nothing selected the whole table is taken; a model without rows still yields its line
    // of captions.
    if (selected.isEmpty()) {
        for (int r = 0; r < model->rowCount(); ++r)
            rows.insert(r);
        for (int c = 0; c < model->columnCount(); ++c)
            columns.insert(c);
    }
    QStringList lines;
    QStringList header;
    for (const int c : columns)
        header << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    lines << header.join(u'\t');
    // The display role gives the text as the table shows it, rounding and decimal point included,
    // rather than the underlying value.
    for (const int r : rows) {
        QStringList cells;
        for (const int c : columns)
            cells << model->index(r, c).data(Qt::DisplayRole).toString();
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}

} // namespace

// Builds the models, then the views, the menus and the connections, and last restores settings and
// plans. Members are initialised in the order the class declares them, so undo_ must be declared
// ahead of forecast_, which is handed it here.
PlannerWindow::PlannerWindow(QWidget *parent)
    : QMainWindow(parent)
    , undo_(new QUndoStack(this))
    , forecast_(new ForecastModel(undo_, this))
    , planModel_(new PlanTableModel(this))
    , whatIf_(new WhatIfModel(this))
    , runner_(new PlanRunner(this)) {
    setObjectName(QStringLiteral("PlannerWindow"));
    // Qt replaces "[*]" with its modified marker when setWindowModified(true) is called; a title
    // without it shows no marker, so setCurrentPath() keeps it too.
    setWindowTitle(tr("Korvan Day Planner") + QStringLiteral("[*]"));
    setAcceptDrops(true);

    // The goals scroll above the forecast rather than squeeze it: the grid keeps room for rows
    // on any screen, and the split between the two is the user's to move.
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    auto *leftSplitter = new QSplitter(Qt::Vertical, left);
    leftSplitter->setObjectName(QStringLiteral("leftSplitter"));
    // Neither pane can be dragged down to nothing, so the goals and the forecast both stay in
    // view.
    leftSplitter->setChildrenCollapsible(false);
    auto *goalsScroll = new GoalsScrollArea(leftSplitter);
    // Made without a parent because setWidget() below passes ownership to the scroll area.
    auto *goalsBox = new QGroupBox(tr("Goals"));
    goalsBox->setObjectName(QStringLiteral("goalsBox"));
    auto *goalsLayout = new QVBoxLayout(goalsBox);
    goals_ = new GoalsPanel(goalsBox);
    goalsLayout->addWidget(goals_);
    goalsScroll->setWidget(goalsBox);
    auto *forecastBox = new QWidget(leftSplitter);
    auto *forecastLayout = new QVBoxLayout(forecastBox);
    forecastLayout->setContentsMargins(0, 0, 0, 0);
    forecastTable_ = MakeTable("forecastTable", tr("Forecast"), forecastBox);
    forecastTable_->setModel(forecast_);
    // Typing on a selected cell starts editing at once, as in a spreadsheet; the two result tables
    // below have editing switched off instead.
    forecastTable_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                    QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
    forecastLayout->addWidget(Caption(tr("F&orecast"), forecastTable_, forecastBox));
    forecastLayout->addWidget(forecastTable_, 1);
    leftSplitter->addWidget(goalsScroll);
    leftSplitter->addWidget(forecastBox);
    // Stretch factors go by a pane's index, so they are set after both panes have been added. They
    // share out space as the window grows; they are not fixed proportions.
    leftSplitter->setStretchFactor(0, 3);
    leftSplitter->setStretchFactor(1, 2);
    leftLayout->addWidget(leftSplitter);

    auto *right = new QSplitter(Qt::Vertical, this);
    auto *planBox = new QWidget(right);
    auto *planLayout = new QVBoxLayout(planBox);
    message_ = new QLabel(planBox);
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    QFont strong = message_->font();
    strong.setBold(true);
    message_->setFont(strong);
    // Selectable, so that a message can be copied; the totals are selectable for the same reason.
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setAccessibleName(tr("Message"));
    // Takes no space until showMessage() has text to show.
    message_->hide();
    planTable_ = MakeTable("planTable", tr("Plan"), planBox);
    planTable_->setModel(planModel_);
    planTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    planTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    totals_ = new QLabel(planBox);
    totals_->setObjectName(QStringLiteral("totals"));
    totals_->setAccessibleName(tr("Totals"));
    totals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Wrapped, so that a long line of totals never widens the window.
    totals_->setWordWrap(true);
    planLayout->addWidget(message_);
    planLayout->addWidget(Caption(tr("&Plan"), planTable_, planBox));
    planLayout->addWidget(planTable_, 1);
    planLayout->addWidget(totals_);

    auto *lower = new QSplitter(Qt::Horizontal, right);
    chart_ = new ChartView(lower);
    chart_->setObjectName(QStringLiteral("chartView"));
    auto *whatIfBox = new QWidget(lower);
    auto *whatIfLayout = new QVBoxLayout(whatIfBox);
    whatIfTable_ = MakeTable("whatIfTable", tr("What-if"), whatIfBox);
    whatIfTable_->setModel(whatIf_);
    whatIfTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    whatIfCaption_ = Caption(tr("&What-if"), whatIfTable_, whatIfBox);
    whatIfLayout->addWidget(whatIfCaption_);
    whatIfLayout->addWidget(whatIfTable_, 1);
    lower->addWidget(chart_);
    lower->addWidget(whatIfBox);
    lower->setStretchFactor(0, 3);
    lower->setStretchFactor(1, 2);
    // Room for the what-if table's seven columns (blocking, under Erlang X) beside the chart,
    // which scales to what it is given.
    lower->setSizes({400, 640});
    right->addWidget(planBox);
    right->addWidget(lower);

    auto *main = new QSplitter(Qt::Horizontal, this);
    main->setObjectName(QStringLiteral("mainSplitter"));
    main->addWidget(left);
    main->addWidget(right);
    main->setStretchFactor(0, 2);
    main->setStretchFactor(1, 5);
    setCentralWidget(main);

    // Each call places the second widget directly after the first, so the pairs chain in order:
    // goals, forecast, plan, chart, what-if. Changing the order of the calls can break the chain.
    setTabOrder(goals_, forecastTable_);
    setTabOrder(forecastTable_, planTable_);
    setTabOrder(planTable_, chart_);
    setTabOrder(chart_, whatIfTable_);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("planProgress"));
    progress_->setAccessibleName(tr("Planning progress"));
    // PlanRunner::progress is wired straight to setValue() below, so the runner has to report on
    // this scale of 0 to 1000: 250 is a quarter done.
    progress_->setRange(0, 1000);
    progress_->setMaximumWidth(200);
    progress_->hide();
    statusBar()->addPermanentWidget(progress_);
    progressDelay_ = new QTimer(this);
    progressDelay_->setSingleShot(true);
    progressDelay_->setInterval(kProgressDelayMs);
    // The plan may have finished or been cancelled while the timer ran; replan() does not stop the
    // timer when it cancels, so the runner is asked again before the bar appears.
    connect(progressDelay_, &QTimer::timeout, this, [this] {
        if (runner_->busy()) progress_->show();
    });

    // Needed before updateRecentMenu() at the end, which fills the submenu created here.
    buildMenus();

    // The undo stack's clean mark is the one record of unsaved changes: it drives the title's
    // marker here and the question in confirmDiscard(). Opening and saving set it.
    connect(undo_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
    // An edited row and a changed goal both lead to replan(), and the outcome comes back through
    // planned or failed; nothing here waits for the runner.
    connect(forecast_, &ForecastModel::rowsEdited, this, &PlannerWindow::replan);
    connect(forecast_, &ForecastModel::cellRefused, this, &PlannerWindow::showMessage);
    connect(goals_, &GoalsPanel::changed, this, &PlannerWindow::replan);
    connect(runner_, &PlanRunner::planned, this, &PlannerWindow::showPlan);
    connect(runner_, &PlanRunner::progress, progress_, &QProgressBar::setValue);
    connect(runner_, &PlanRunner::failed, this,
            [this](const plan::InputError &error, const std::vector<ForecastCells> &rows) {
                // The delay timer is stopped first, so the bar cannot come up after the failure is
                // reported. The last good plan stays in shown_ and is only greyed out.
                progressDelay_->stop();
                progress_->hide();
                setPlanCurrent(false);
                // The fault is looked up in the rows that came with the failure signal. A negative
                // row means that it belongs to no single row, and then the bare reason is shown.
                const GridFault fault = FaultInGrid(error, rows);
                if (fault.row < 0) {
                    showMessage(QString::fromStdString(ReasonOf(error)));
                    return;
                }
                // The mark stays until showPlan() clears it with markRow(-1).
                forecast_->markRow(fault.row);
                const QString column =
                    fault.column >= 0
                        ? u", "_qs +
                              forecast_->headerData(fault.column, Qt::Horizontal, Qt::DisplayRole)
                                  .toString()
                        : QString();
                // Rows count from 0 in the model and from 1 for the user, so fault row 2 reads
                // "Row 3". Column and reason are filled in by one arg() call, so a percent sign
                // followed by a digit in the column's caption is not taken for a placeholder.
                showMessage(tr("Row %1%2: %3").arg(fault.row + 1).arg(column, fault.reason));
                forecastTable_->scrollTo(forecast_->index(fault.row, 0));
            });
    // Connected after setModel() above, because setModel() gives the view a new selection model
    // and a connection to the earlier one would be lost.
    connect(planTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { selectInterval(current.row()); });
    connect(chart_, &ChartView::intervalPicked, this, [this](int interval) {
        const int rows = planModel_->rowCount();
        if (rows == 0) return;
        // A pick past the last row lands on it: interval 96 of a 96-row plan selects row 95.
        const int row = std::min(interval, rows - 1);
        planTable_->selectRow(row);
        planTable_->scrollTo(planModel_->index(row, 0));
        // selectRow() reaches selectInterval() through currentRowChanged only if the current row
        // changes; this direct call covers a pick of the row that is already current.
        selectInterval(row);
    });

    QSettings settings = Settings();
    // Done after the connections, so all the widgets that replan() touches already exist if
    // restoring a goal signals a change.
    goals_->restore(settings);
    // On a first start there is no saved geometry; restoreGeometry() then returns false and the
    // default size applies.
    if (!restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray()))
        resize(1200, 800);
    updateRecentMenu();
    // With the forecast still empty this shows the empty state; with a goal out of range it shows
    // the goal's message instead.
    replan();
}

PlannerWindow::~PlannerWindow() = default;

void PlannerWindow::buildMenus() {
    QMenu *file = menuBar()->addMenu(tr("&File"));
    // Creates an action, names it, gives it its shortcut and connects it. The slot is a template
    // parameter, so each caller can pass its own lambda, and `this` as context ends the connection
    // along with the window.
    const auto add = [this](QMenu *menu, const QString &text, const QKeySequence &keys,
                            const char *name, auto slot) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(file, tr("&Open…"), QKeySequence::Open, "openAction", [this] { openDialog(); });
    recentMenu_ = file->addMenu(tr("Open &Recent"));
    recentMenu_->setObjectName(QStringLiteral("recentMenu"));
    add(file, tr("&Save"), QKeySequence::Save, "saveAction", [this] { save(); });
    add(file, tr("Save &As…"), QKeySequence(tr("Ctrl+Shift+S")), "saveAsAction",
        [this] { saveAs(); });
    file->addSeparator();
    // The CSV export needs a lambda: ExportPlanCsv is overloaded, and the delimiter has to be read
    // when the user exports, not when the menu is built. The PNG, SVG and PDF functions already
    // have the signature exportWith() takes and are passed as they are.
    add(file, tr("&Export Plan as CSV…"), QKeySequence(tr("Ctrl+E")), "exportCsvAction", [this] {
        exportWith(tr("Export Plan as CSV"), tr("CSV files (*.csv)"), QStringLiteral("csv"),
                   [this](const plan::Plan &plan, const QString &path, QString &error,
                          const QStringList &inputs) {
                       return ExportPlanCsv(plan, path, error, inputs, fileDelimiter_);
                   });
    });
    add(file, tr("Export Chart as P&NG…"), QKeySequence(tr("Ctrl+Shift+E")), "exportPngAction",
        [this] {
            exportWith(tr("Export Chart as PNG"), tr("PNG images (*.png)"), QStringLiteral("png"),
                       &ExportChartPng);
        });
    add(file, tr("Export Chart as S&VG…"), QKeySequence(tr("Ctrl+Alt+E")), "exportSvgAction",
        [this] {
            exportWith(tr("Export Chart as SVG"), tr("SVG images (*.svg)"), QStringLiteral("svg"),
                       &ExportChartSvg);
        });
    add(file, tr("Export &PDF Report…"), QKeySequence(tr("Ctrl+Shift+P")), "exportPdfAction",
        [this] {
            exportWith(tr("Export PDF Report"), tr("PDF files (*.pdf)"), QStringLiteral("pdf"),
                       &ExportPlanPdf);
        });
    add(file, tr("&Print…"), QKeySequence::Print, "printAction", [this] {
        // Nothing is printed until there is a plan; unlike the exports, this gives no message.
        if (shown_) PrintPlan(shown_->plan, this);
    });
    file->addSeparator();
    add(file, tr("&Close"), QKeySequence::Close, "closeAction", [this] { close(); });

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    // The stack's own actions enable themselves as commands come and go, and add the command's
    // text to the prefix, as in "Undo Paste".
    QAction *undo = undo_->createUndoAction(this, tr("&Undo"));
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = undo_->createRedoAction(this, tr("&Redo"));
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcuts({QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence(tr("Ctrl+Y"))});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    add(edit, tr("&Copy"), QKeySequence::Copy, "copyAction", [this] { copySelection(); });
    add(edit, tr("&Paste"), QKeySequence::Paste, "pasteAction", [this] { paste(); });
    edit->addSeparator();
    add(edit, tr("&Insert Row"), QKeySequence(tr("Ctrl+I")), "insertRowAction", [this] {
        // The new row goes below the current one, so current row 4 inserts at 5; without a current
        // row it goes at the end.
        const QModelIndex current = forecastTable_->currentIndex();
        forecast_->insertRowAt(current.isValid() ? current.row() + 1 : forecast_->rowCount());
    });
    add(edit, tr("&Delete Rows"), QKeySequence(tr("Ctrl+-")), "deleteRowsAction", [this] {
        // The list holds one index per selected cell and promises no order, so the bounds are
        // found by scanning it. Rows 2 to 4 give removeRowRange(2, 3), a start and a count.
        const QModelIndexList rows = forecastTable_->selectionModel()->selectedIndexes();
        if (rows.isEmpty()) return;
        int first = rows.front().row(), last = first;
        for (const QModelIndex &index : rows) {
            first = std::min(first, index.row());
            last = std::max(last, index.row());
        }
        forecast_->removeRowRange(first, last - first + 1);
    });
}

// Replaces the forecast with the contents of a file and returns once that is done or has failed.
// It does not ask about unsaved changes: the menu, recent and drop paths call confirmDiscard()
// first, and a new caller has to do the same. On failure the rows, path and delimiter stay as they
// were.
bool PlannerWindow::openForecast(const QString &path) {
    // The nested loop below still delivers timers and queued calls, so this function can be
    // entered again before the first read has ended.
    if (opening_) {
        showMessage(tr("Another forecast is being opened; try again when it is in."));
        return false;
    }
    // The file is read on a worker thread while the event loop runs on, so a year of intervals
    // opens without freezing the window; the caller still gets the answer.
    struct Reading {
        std::vector<ForecastCells> rows;
        std::shared_ptr<const plan::Forecast> forecast;
        QString error;
    };
    // Shared by the worker and this function. The worker fills it before it posts the quit and
    // this thread reads it only after exec() returns, so the two do not use it at the same time.
    auto reading = std::make_shared<Reading>();
    const std::string name = path.toStdString();
    const std::int32_t interval = goals_->intervalMinutes();
    QEventLoop wait;
    opening_ = true;
    // The worker gets copies of the name and interval and touches no widget or member of the
    // window. Only the loop is captured by reference, so this function must not return before the
    // quit has come.
    QThreadPool::globalInstance()->start([reading, name, interval, &wait] {
        // An exception must not escape into the thread pool, so its text is carried back in
        // `error`. Both outcomes go on to the quit below; a path that skipped it would leave the
        // caller waiting for good.
        try {
            std::ifstream file;
            std::istringstream none;
            std::istream &in = plan::OpenInput(name, none, file);
            // A workbook's first sheet or a CSV file, as korvan-plan reads them.
            reading->forecast = std::make_shared<const plan::Forecast>(
                plan::ReadForecastInput(in, name, interval, {}, std::string()));
            reading->rows = CellsOfForecast(*reading->forecast);
        } catch (const std::exception &error) {
            reading->error = QString::fromStdString(error.what());
        }
        // The loop lives until this quit arrives: it is the last the worker touches.
        QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Keys and clicks are held back until the loop ends, so the user cannot edit the rows about to
    // be replaced; painting and timers go on. The quit is queued, so it still counts if the worker
    // finishes before exec() starts.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    opening_ = false;
    if (!reading->error.isEmpty()) {
        showMessage(reading->error);
        return false;
    }
    std::vector<ForecastCells> rows = std::move(reading->rows);
    // The plan names the file, as korvan-plan's does: the path is set before the rows plan.
    setCurrentPath(path);
    // Kept for later: saveForecast() and the CSV exports write with the separator the file came
    // with.
    fileDelimiter_ = reading->forecast->delimiter;
    // All the old rows give way in one undo step. The forecast as read goes along with the
    // interval it was read for, which replan() compares before reusing it.
    forecast_->replaceRows(0, forecast_->rowCount(), std::move(rows),
                           tr("Open %1").arg(QFileInfo(path).fileName()),
                           {reading->forecast, interval});
    // The opened file is what the forecast is saved to; as opened, it has nothing to save.
    undo_->setClean();
    addRecent(path);
    return true;
}

// Writes the rows as CSV through the all-or-nothing writer. The clean mark, the path and the
// recent list change only after Commit() has succeeded, so a failed save leaves the forecast
// marked as unsaved and tied to its former file.
bool PlannerWindow::saveForecast(const QString &path) {
    try {
        plan::OutputFiles files;
        files.Stage(path.toStdString(), ForecastFileText(forecast_->rows(), fileDelimiter_));
        files.Commit();
    } catch (const std::exception &error) {
        showMessage(tr("The forecast was not saved: %1").arg(QString::fromStdString(error.what())));
        return false;
    }
    undo_->setClean();
    setCurrentPath(path);
    addRecent(path);
    return true;
}

bool PlannerWindow::pasteForecast(const QString &text) {
    // Pasted numbers are read with the locale's decimal point; a full stop stands in if the locale
    // names none.
    const QString point = QLocale().decimalPoint();
    std::vector<ForecastCells> rows;
    try {
        rows = ReadPastedBlock(text, point.isEmpty() ? QChar(u'.') : point.front());
    } catch (const plan::InputError &error) {
        showMessage(QString::fromStdString(error.what()));
        return false;
    }
    // The block overwrites from the current row down and grows the forecast where it runs past the
    // end. Five rows pasted at row 8 of 10 replace min(5, 2) = 2 rows, leaving 13. Without a
    // current row the whole forecast is replaced.
    const QModelIndex current = forecastTable_->currentIndex();
    const int first = current.isValid() ? current.row() : 0;
    const int replaced =
        current.isValid() ? std::min(static_cast<int>(rows.size()), forecast_->rowCount() - first)
                          : forecast_->rowCount();
    forecast_->replaceRows(first, replaced, std::move(rows), tr("Paste"));
    return true;
}

QString PlannerWindow::message() const {
    return message_->text();
}

// Null when no plan is shown. The pointer is borrowed from shown_ and holds only until the next
// showPlan(); after a fault it still gives the earlier plan, the one greyed out in the views.
const PlanOutcome *PlannerWindow::currentPlan() const {
    return shown_.get();
}

bool PlannerWindow::planning() const {
    return runner_->busy();
}

// Starts a plan of the current rows and goals, or settles at once when there is nothing to plan. A
// goal out of range keeps the old plan greyed out under a message; an empty forecast clears the
// views. Both cancel the running plan first, as it no longer matches what is typed.
void PlannerWindow::replan() {
    QString problem;
    const std::optional<plan::PlanOptions> options = goals_->options(problem);
    if (!options) {
        runner_->cancel();
        setPlanCurrent(false);
        showMessage(problem);
        return;
    }
    if (forecast_->rowCount() == 0) {
        runner_->cancel();
        showPlan(nullptr);
        return;
    }
    PlanRequest request;
    request.rows = forecast_->rows();
    request.source = path_.isEmpty() ? std::string("forecast") : path_.toStdString();
    request.options = *options;
    request.intervalMinutes = goals_->intervalMinutes();
    const ForecastAsRead &read = forecast_->asRead();
    // The forecast as read is reused only if it was read for the interval length now set and comes
    // from the same source. Change the length from 30 to 15 minutes and the request goes out with
    // the rows alone.
    if (read.forecast && read.intervalMinutes == request.intervalMinutes &&
        read.forecast->source == request.source)
        request.forecast = read.forecast;
    progress_->setValue(0);
    // Starting a running timer begins its delay anew, so during quick typing the bar waits until
    // 250 ms after the latest change.
    progressDelay_->start();
    runner_->request(std::move(request));
}

void PlannerWindow::setPlanCurrent(bool current) {
    // A plan of rows or goals that have since turned faulty stays in view, greyed out.
    for (QWidget *view : {static_cast<QWidget *>(planTable_), static_cast<QWidget *>(totals_),
                          static_cast<QWidget *>(chart_), static_cast<QWidget *>(whatIfTable_)})
        view->setEnabled(current);
}

// Takes a finished plan, or null for an empty forecast, and brings all the views in line with it.
// Both paths end in selectInterval(), which replaces the interval pointer the what-if model was
// given from the previous outcome.
void PlannerWindow::showPlan(std::shared_ptr<const PlanOutcome> outcome) {
    setPlanCurrent(true);
    progressDelay_->stop();
    progress_->hide();
    forecast_->markRow(-1);
    showMessage(QString());
    shown_ = std::move(outcome);
    planModel_->setOutcome(shown_);
    // An aliasing shared_ptr: it points at the drawing but shares ownership of the whole outcome,
    // so the drawing lives as long as the chart holds it, without a copy.
    chart_->setDrawing(shown_ ? std::shared_ptr<const plan::ChartDrawing>(shown_, &shown_->drawing)
                              : nullptr);
    if (!shown_) {
        totals_->clear();
        selectInterval(-1);
        return;
    }
    const std::string point = LocaleDecimalPoint();
    // Totals are shown to two decimals with the locale's decimal point.
    const auto shown = [&](long double value) {
        return QString::fromStdString(pagecalc::FieldText(static_cast<double>(value), 2, point));
    };
    const plan::PlanTotals &t = shown_->plan.totals;
    // Callers hang up only under Erlang A, and under Erlang X with patience; otherwise the
    // abandoned calls are left out, as are blocked calls and redials without lines or redials.
    const bool abandon =
        std::any_of(shown_->plan.intervals.begin(), shown_->plan.intervals.end(),
                    [](const plan::IntervalPlan &p) {
                        // One such interval is enough to list the abandoned calls, since the
                        // totals cover the whole plan.
                        return p.method.model == plan::Model::ErlangA ||
                               (p.method.model == plan::Model::ErlangX && p.inputs.patienceSeconds);
                    });
    QStringList parts = {tr("%1 calls offered").arg(shown(t.calls))};
    if (abandon) parts << tr("%1 calls abandoned").arg(shown(t.callsAbandoned));
    if (plan::HasLinesOrRedials(shown_->plan))
        parts << tr("%1 calls blocked").arg(shown(t.callsBlocked))
              << tr("%1 redials").arg(shown(t.redials));
    const auto aboveCap =
        std::count_if(shown_->plan.intervals.begin(), shown_->plan.intervals.end(),
                      [](const plan::IntervalPlan &p) { return p.result.blockingAboveCap; });
    if (aboveCap > 0)
        parts << (aboveCap == 1 ? tr("1 interval blocking above the cap: give it more lines")
                                : tr("%1 intervals blocking above the cap: give them more lines")
                                      .arg(aboveCap));
    parts << tr("%1 agent-hours required").arg(shown(t.agentHoursRequired))
          << tr("%1 agent-hours scheduled").arg(shown(t.agentHoursScheduled));
    totals_->setText(tr("Totals: %1").arg(parts.join(QStringLiteral(" · "))));
    const int rows = planModel_->rowCount();
    // The selection is carried over by position, so an edit does not lose the user's place:
    // interval 40 stays selected in a plan of 48 but is dropped in one of 30.
    const int keep = selected_ >= 0 && selected_ < rows ? selected_ : -1;
    if (keep >= 0) planTable_->selectRow(keep);
    // Called even if the row is unchanged, because the interval's figures behind it are new.
    selectInterval(keep);
}

// The label keeps the text until the next call, while the status bar drops its copy after 10
// seconds. An empty text hides the label; saveInteractively() reads the text back through
// message().
void PlannerWindow::showMessage(const QString &text) {
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
    if (!text.isEmpty()) statusBar()->showMessage(text, 10000);
}

// Makes one interval the subject of the chart's marker and the what-if table. Plan rows and
// intervals share their numbering. Any number outside the plan clears both, including the -1 that
// an invalid model index gives as its row.
void PlannerWindow::selectInterval(int interval) {
    const bool valid = shown_ && interval >= 0 &&
                       static_cast<std::size_t>(interval) < shown_->plan.intervals.size();
    selected_ = valid ? interval : -1;
    chart_->setMarkedInterval(selected_);
    if (!valid) {
        whatIf_->setInterval(nullptr, {});
        whatIfCaption_->setText(tr("&What-if"));
        whatIfTable_->setAccessibleName(tr("What-if"));
        return;
    }
    const plan::IntervalPlan &plan = shown_->plan.intervals[static_cast<std::size_t>(interval)];
    // The pointer leads into shown_ and is good only while that outcome lives.
    whatIf_->setInterval(&plan, shown_->plan.options);
    const QString caption =
        tr("What-if for %1").arg(QString::fromStdString(plan.inputs.start.str()));
    // The mnemonic sign is added for the label alone, so a screen reader's name for the table does
    // not contain it.
    whatIfCaption_->setText(u'&' + caption);
    whatIfTable_->setAccessibleName(caption);
}

void PlannerWindow::copySelection() {
    // The plan is copied when none of the three tables has the focus, for instance when it is on
    // the chart.
    QTableView *table = planTable_;
    for (QTableView *candidate : {forecastTable_, planTable_, whatIfTable_})
        if (candidate->hasFocus()) table = candidate;
    QApplication::clipboard()->setText(TableText(table));
}

void PlannerWindow::paste() {
    if (pasteForecast(QApplication::clipboard()->text())) forecastTable_->setFocus();
}

void PlannerWindow::openDialog() {
    // Asked before the file dialog, so that declining to give up the changes ends the matter
    // there.
    if (!confirmDiscard()) return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Forecast"), path_,
                                                      tr("Forecasts (*.csv *.xlsx);;CSV files "
                                                         "(*.csv);;Excel workbooks (*.xlsx);;All "
                                                         "files (*)"));
    if (!path.isEmpty()) openForecast(path);
}

// True only once the forecast is on disk: confirmDiscard() relies on this, so a cancelled file
// dialog must come back as false.
bool PlannerWindow::save() {
    // The forecast is saved as CSV: a workbook it was opened from is not overwritten with it.
    return path_.isEmpty() || plan::IsWorkbookName(path_.toStdString()) ? saveAs()
                                                                        : saveInteractively(path_);
}

bool PlannerWindow::saveInteractively(const QString &path) {
    if (saveForecast(path)) return true;
    // saveForecast() has just put its reason in the message label, so the dialog repeats the same
    // words.
    QMessageBox::warning(this, tr("Korvan Day Planner"), message());
    return false;
}

bool PlannerWindow::saveAs() {
    const QFileInfo current(path_);
    // From a workbook the suggestion is a CSV file beside it: monday.xlsx becomes monday.csv. Only
    // the last suffix is cut, so week.1.xlsx becomes week.1.csv.
    const QString suggested = plan::IsWorkbookName(path_.toStdString())
                                  ? current.dir().filePath(current.completeBaseName() + u".csv"_qs)
                                  : path_;
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Forecast As"), suggested,
                                                      tr("CSV files (*.csv)"));
    return !path.isEmpty() && saveInteractively(path);
}

// The common course of the file exports: check for a plan, ask for a path, call `write`, and
// report its error. `write` returns false with the reason in its third argument.
void PlannerWindow::exportWith(const QString &title, const QString &filter, const QString &suffix,
                               const std::function<bool(const plan::Plan &, const QString &,
                                                        QString &, const QStringList &)> &write) {
    if (!shown_) {
        showMessage(tr("There is no plan to export yet."));
        return;
    }
    // The "-plan" keeps the suggestion apart from the forecast's own name: monday.csv suggests
    // monday-plan.csv.
    const QString base = path_.isEmpty() ? QStringLiteral("plan")
                                         : QFileInfo(path_).completeBaseName() + u"-plan"_qs;
    QString path = QFileDialog::getSaveFileName(this, title, base + u'.' + suffix, filter);
    if (path.isEmpty()) return;
    QString error;
    if (!write(shown_->plan, path, error, planInputs()))
        QMessageBox::warning(this, title, tr("Not exported: %1").arg(error));
}

// The same CSV export without dialogs: the caller supplies the path and gets the reason for a
// failure in `error`.
bool PlannerWindow::exportPlanCsv(const QString &path, QString &error) {
    if (!shown_) {
        error = tr("There is no plan to export yet.");
        return false;
    }
    return ExportPlanCsv(shown_->plan, path, error, planInputs(), fileDelimiter_);
}

// The forecast file is not listed, because the export code adds it itself from the plan's source.
QStringList PlannerWindow::planInputs() const {
    // The shrinkage profile is an input of the plan too: never written over.
    QStringList inputs;
    if (!goals_->profilePath().isEmpty()) inputs << goals_->profilePath();
    return inputs;
}

void PlannerWindow::setCurrentPath(const QString &path) {
    path_ = path;
    setWindowFilePath(path);
    setWindowTitle(tr("Korvan Day Planner") + QStringLiteral(" — ") + QFileInfo(path).fileName() +
                   QStringLiteral("[*]"));
}

void PlannerWindow::addRecent(const QString &path) {
    QSettings settings = Settings();
    QStringList recent = settings.value(QStringLiteral("recentFiles")).toStringList();
    // Stored as an absolute path, so one file reached through different relative paths is listed
    // once and can be opened from any working directory.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing before prepending moves a known file to the top instead of repeating it: A, B, C
    // becomes C, A, B when C is opened.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kRecentFiles)
        recent.removeLast();
    settings.setValue(QStringLiteral("recentFiles"), recent);
    // The menu reads the list through a QSettings object of its own; within one process that sees
    // the value just set.
    updateRecentMenu();
}

void PlannerWindow::updateRecentMenu() {
    // clear() also deletes the entries the menu owns, and their shortcuts with them, so a rebuild
    // leaves no two entries on the same key.
    recentMenu_->clear();
    const QStringList recent = Settings().value(QStringLiteral("recentFiles")).toStringList();
    for (int i = 0; i < recent.size(); ++i) {
        // Alt+1 … Alt+8, the number also the entry's mnemonic.
        QAction *action =
            recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(recent[i]));
        action->setShortcut(QKeySequence(QStringLiteral("Alt+%1").arg(i + 1)));
        // Copied into the lambda, since `recent` is gone by the time the entry is chosen.
        const QString path = recent[i];
        connect(action, &QAction::triggered, this, [this, path] {
            if (confirmDiscard()) openForecast(path);
        });
    }
    recentMenu_->setEnabled(!recent.isEmpty());
}

// True means that the caller may replace or drop the forecast. Save passes on the result of
// save(), so a failed or cancelled save counts as a no; closing the question counts as Cancel.
bool PlannerWindow::confirmDiscard() {
    if (undo_->isClean()) return true;
    const auto answer = QMessageBox::question(
        this, tr("Korvan Day Planner"),
        tr("The forecast has changes that are not saved. Save them?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) return save();
    return answer == QMessageBox::Discard;
}

void PlannerWindow::closeEvent(QCloseEvent *event) {
    // Ignoring the event keeps the window open, and nothing is stored: goals and geometry are
    // saved only when the window really closes.
    if (!confirmDiscard()) {
        event->ignore();
        return;
    }
    QSettings settings = Settings();
    goals_->save(settings);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    // The window is going, so a plan still being worked out is no longer wanted.
    runner_->cancel();
    event->accept();
}

void PlannerWindow::dragEnterEvent(QDragEnterEvent *event) {
    // Only the first of the dragged items is looked at, and it must be a local file; dropEvent()
    // applies the same test.
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().front().isLocalFile())
        event->acceptProposedAction();
}

void PlannerWindow::dropEvent(QDropEvent *event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    // Of several dropped files only the first is opened, after the question about unsaved changes.
    if (confirmDiscard()) openForecast(urls.front().toLocalFile());
}
