// SPDX-License-Identifier: MIT
// The Day Planner window against the planner's library: a forecast opened, pasted or typed gives
// the table and the CSV bytes that PlanForecast and PlanCsv give; faults leave the grid as it
// was; the what-if table agrees with the queueing models; undo and redo; what a screen reader
// finds.
#include "chartview.h"
#include "forecastmodel.h"
#include "plancolumns.h"
#include "plannerwindow.h"
#include "planrunner.h"

#include "pagecalc/fieldtext.h"
#include "plan/commandargs.h"
#include "plan/describe.h"
#include "plan/forecast.h"
#include "plan/report.h"
#include "plan/staffing.h"
#include "plan/xlsxread.h"
#include "plan/xlsxwrite.h"
#include "queueing/queueing.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

using planwin::PlanOutcome;

namespace {

// A small day with patience for some rows, in the file's notation.
constexpr const char *kDayWithPatience = "start,calls,aht_seconds,patience_seconds\n"
                                         "08:00,12.5,180,\n"
                                         "08:15,40,200,90\n"
                                         "08:30,75,210,\n"
                                         "08:45,0,0,\n";

// The stream is a temporary, flushed and closed at the end of its statement, so the file is
// complete when the path is returned. Binary mode and std::string keep CRLF line ends and the zero
// bytes of a workbook as they are.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const std::string &bytes) {
    const QString path = dir.filePath(name);
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return path;
}

// What korvan-plan makes of the file with these options.
plan::Plan PlanOfFile(const QString &path, const plan::PlanOptions &options) {
    // ReadForecastInput is used here because some tests pass a workbook and others a CSV file;
    // both go through this one call.
    std::ifstream in(path.toStdString(), std::ios::binary);
    return plan::PlanForecast(plan::ReadForecastInput(in, path.toStdString(), 0, {}, {}), options);
}

// The source is only the name handed to the reader; tests of pasted text pass "forecast".
plan::Plan PlanOfText(const std::string &text, const std::string &source,
                      const plan::PlanOptions &options) {
    std::istringstream in(text);
    return plan::PlanForecast(plan::ReadForecast(in, source, 0), options);
}

// Waits until the newest plan has been worked out and shown.
void WaitForPlan(const PlannerWindow &w) {
    // Keeps the event loop running for up to 20 seconds while the plan is made. On a timeout the
    // macro marks the test as failed and returns from this helper, not from the test that called
    // it. The events handled afterwards let the widgets take in the result.
    QTRY_VERIFY_WITH_TIMEOUT(!w.planning(), 20000);
    QCoreApplication::processEvents();
}

// Looks through all descendants for the object name and the type together, so a control of another
// class counts as not found. qFatal ends the whole run, which is why callers use the pointer
// without a check.
template <typename T> T *Child(QWidget &w, const char *name) {
    T *child = w.findChild<T *>(QString::fromLatin1(name));
    if (!child) qFatal("no control named %s", name);
    return child;
}

// The table's cells are PlanForecast's numbers as the planner shows them, in the locale's
// notation, and the plan's CSV has PlanCsv's bytes.
void CompareWithPlan(QWidget &w, const PlanOutcome &shown, const plan::Plan &expected) {
    // The CSV is compared as a whole first; the loop below then checks what the table makes of the
    // same numbers.
    QCOMPARE(plan::PlanCsv(shown.plan), plan::PlanCsv(expected));
    const QAbstractItemModel *model = Child<QTableView>(w, "planTable")->model();
    QCOMPARE(model->rowCount(), static_cast<int>(expected.intervals.size()));
    // Taken from the default QLocale at the time of the call, so a test has to set its locale
    // before the window is made and leave it until the comparison is over.
    const std::string point = QLocale().decimalPoint().toStdString();
    const auto text = [&](double v, int decimals) {
        return QString::fromStdString(pagecalc::FieldText(v, decimals, point));
    };
    for (int r = 0; r < model->rowCount(); ++r) {
        const plan::IntervalPlan &p = expected.intervals[static_cast<std::size_t>(r)];
        // Staff planned in hundredths is shown with two decimals, whole staff with none; both
        // agent columns follow this.
        const int staffDecimals = p.method.step == plan::StaffStep::Hundredth ? 2 : 0;
        // The order is the table's column order, and other tests use its indexes: 5 is the service
        // level, 7 the abandoned share, 8 the occupancy. A column added in the middle shifts all
        // of them.
        QStringList want = {QString::fromStdString(p.inputs.start.str()),
                            text(p.inputs.calls, 2),
                            QString::number(p.inputs.ahtSeconds),
                            text(p.result.workloadErlangs, 3),
                            text(p.result.agentsRequired, staffDecimals),
                            text(p.result.serviceLevelPercent, 3),
                            text(p.result.asaSeconds, 3),
                            text(p.result.abandonedPercent, 3),
                            text(p.result.occupancyPercent, 3),
                            text(p.result.agentsScheduled, staffDecimals)};
        // Plans with lines or redials have three more columns, at 10, 11 and 12. An interval
        // without a number of lines shows an empty cell there, not a zero.
        if (plan::HasLinesOrRedials(expected))
            want << (p.result.lines ? text(*p.result.lines, 0) : QString())
                 << text(p.result.blockedPercent, 3) << text(p.result.redialsPerInterval, 2);
        // Has to come before the loop: it returns when the counts differ, so want[c] stays within
        // the list.
        QCOMPARE(model->columnCount(), static_cast<int>(want.size()));
        for (int c = 0; c < model->columnCount(); ++c)
            QCOMPARE(model->index(r, c).data().toString(), want[c]);
    }
}

// Flattens the grid row by row. Each row gives its start, calls, AHT, patience and lines, so two
// rows make ten texts, with empty ones for blank cells.
QStringList GridText(QWidget &w) {
    const QAbstractItemModel *model = Child<QTableView>(w, "forecastTable")->model();
    QStringList cells;
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
    return cells;
}

// setText emits textChanged but not textEdited, so the window reacts to this only by way of the
// former.
void SetGoalText(QWidget &w, const char *field, const QString &text) {
    Child<QLineEdit>(w, field)->setText(text);
}

// A number written with '.' as the locale writes it.
QString InLocale(QString text) {
    return text.replace(u'.', QLocale().decimalPoint());
}

// The day with patience for some rows and lines for others.
constexpr const char *kDayWithLines = "start,calls,aht_seconds,patience_seconds,lines\n"
                                      "08:00,12.5,180,,20\n"
                                      "08:15,40,200,90,\n"
                                      "08:30,75,210,,40\n"
                                      "08:45,0,0,,\n";

// The goals about lines and redials as the window's controls take them; blank texts leave a
// field empty, an empty lines text leaves the lines off.
struct LineGoals {
    // True stands for a patience of 120 seconds, the figure OptionsOf gives the planner.
    bool patience = false;
    // Written with '.' in every locale; SetLineGoals translates them for the window and OptionsOf
    // reads them as they are.
    QString lines, maxBlocked, redial;
    bool redialBlocked = false;
    // The position in the slOf box, which is also cast to plan::ServiceLevelOf, so the box's
    // entries and the enumerators have to keep the same order.
    int slOf = 0;
};

// Sets every one of these controls, so nothing of an earlier call remains, except the text of the
// lines field when the lines are off. The patience seconds are not touched: the window's initial
// value has to be the 120 that OptionsOf uses. Several controls change in turn, so a caller waits
// for the plan after the last one.
void SetLineGoals(QWidget &w, const LineGoals &g) {
    Child<QCheckBox>(w, "patienceOn")->setChecked(g.patience);
    Child<QCheckBox>(w, "linesOn")->setChecked(!g.lines.isEmpty());
    if (!g.lines.isEmpty()) SetGoalText(w, "lines", InLocale(g.lines));
    SetGoalText(w, "maxBlocked", InLocale(g.maxBlocked));
    SetGoalText(w, "redialPercent", InLocale(g.redial));
    Child<QCheckBox>(w, "redialBlocked")->setChecked(g.redialBlocked);
    Child<QComboBox>(w, "slOf")->setCurrentIndex(g.slOf);
}

// The options korvan-plan is given for the same goals.
plan::PlanOptions OptionsOf(const LineGoals &g) {
    // Starts from the planner's defaults and sets only what the goals name, so an empty text
    // leaves the option unset and does not become a zero.
    plan::PlanOptions o;
    if (g.patience) o.patienceSeconds = 120;
    if (!g.lines.isEmpty()) o.lines = g.lines.toDouble();
    if (!g.maxBlocked.isEmpty()) o.maxBlockedPercent = g.maxBlocked.toDouble();
    if (!g.redial.isEmpty()) o.redialPercent = g.redial.toDouble();
    o.redialBlocked = g.redialBlocked;
    o.serviceLevelOf = static_cast<plan::ServiceLevelOf>(g.slOf);
    return o;
}

} // namespace

// Lets the struct travel through addColumn and QFETCH; the macro has to stand outside the
// anonymous namespace.
Q_DECLARE_METATYPE(LineGoals)

class PlannerWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at folders apart from the user's own. The settings are
    // cleared because a window starts with the goals stored there, and those of an earlier run
    // would change the first plan.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QStringLiteral("Korvan"), QStringLiteral("Day Planner")).clear();
    }
    // Runs before every test and every data row, so a row that sets no locale is in the C locale.
    void init() { QLocale::setDefault(QLocale::c()); }
    // Also runs after a failed test, so neither its locale nor the goals its windows stored reach
    // the next one.
    void cleanup() {
        QLocale::setDefault(QLocale::c());
        QSettings(QStringLiteral("Korvan"), QStringLiteral("Day Planner")).clear();
    }

    // The file column holds either the name of an example or one of the words patience, semicolons
    // and workbook, for which the test writes the file itself. The shrinkage is text as a user of
    // that locale types it: "22,5" under de_DE is 22.5.
    void openedForecastGivesPlannersTable_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("patience");
        QTest::addColumn<bool>("fractional");
        QTest::addColumn<QString>("shrinkage");
        QTest::newRow("example day") << "forecast-day.csv"
                                     << "C" << false << false << "0";
        QTest::newRow("example day, shrinkage, de") << "forecast-day.csv"
                                                    << "de_DE" << false << false << "22,5";
        QTest::newRow("Erlang A, fractional") << "patience"
                                              << "C" << true << true << "10";
        QTest::newRow("decimal commas, de") << "semicolons"
                                            << "de_DE" << false << false << "0";
        QTest::newRow("workbook, Erlang A, de") << "workbook"
                                                << "de_DE" << true << true << "10";
    }
    // The same file goes two ways, through the window and through the library with equal options,
    // and both have to give the same table and CSV.
    void openedForecastGivesPlannersTable() {
        QFETCH(QString, file);
        QFETCH(QString, locale);
        QFETCH(bool, patience);
        QFETCH(bool, fractional);
        QFETCH(QString, shrinkage);
        QLocale::setDefault(QLocale(locale));
        QTemporaryDir dir;
        // A path to an example by default; the three special words replace it below.
        QString path = QStringLiteral(KORVAN_EXAMPLES_DIR "/") + file;
        if (file == u"patience") path = WriteFile(dir, "patience.csv", kDayWithPatience);
        // The workbook is built from the same text as the patience row, so those two rows differ
        // in the container and the locale, not in the day.
        if (file == u"workbook")
            path = WriteFile(dir, "day.xlsx", plan::WorkbookOfCsv(kDayWithPatience));
        // Combines what a German spreadsheet writes: a byte order mark, semicolons, CRLF, dates
        // before the times and decimal commas, so "10,5" has to be read as 10.5 calls.
        if (file == u"semicolons")
            path = WriteFile(dir, "semi.csv",
                             "\xEF\xBB\xBFstart;calls;aht\r\n2026-03-02 08:00;10,5;180\r\n"
                             "2026-03-02 08:30;33,25;240\r\n");
        // Made after the locale is set. The goals are entered before the file is opened, so its
        // plan already uses them.
        PlannerWindow w;
        SetGoalText(w, "shrinkagePercent", shrinkage);
        Child<QCheckBox>(w, "patienceOn")->setChecked(patience);
        Child<QCheckBox>(w, "fractionalStaff")->setChecked(fractional);
        QVERIFY2(w.openForecast(path), qPrintable(w.message()));
        WaitForPlan(w);
        // The plan is a pointer that can be null, so it is checked before it is dereferenced
        // below.
        QVERIFY(w.currentPlan());
        plan::PlanOptions options;
        // Read with the same locale the window has, so "22,5" becomes 22.5 on both sides.
        options.shrinkagePercent = QLocale().toDouble(shrinkage);
        if (patience) options.patienceSeconds = 120;
        options.fractional = fractional;
        CompareWithPlan(w, *w.currentPlan(), PlanOfFile(path, options));
    }

    // The rows put the same two quarter-hours in different dress: with or without a header, with
    // LF or CRLF, with a point or a comma. One set of expected cells therefore serves them all.
    void pastedAndTypedForecastGivesPlannersTable_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("block");
        QTest::newRow("C, header") << "C"
                                   << "Start\tCalls\tAHT\n08:00\t12.5\t180\n08:15\t20\t200\n";
        QTest::newRow("de_DE, no header") << "de_DE"
                                          << "08:00\t12,5\t180\r\n08:15\t20\t200\r\n";
        // A spreadsheet copies an empty patience cell as a trailing tab.
        QTest::newRow("C, from a workbook, blank patience")
            << "C"
            << "interval\tcalls\taht_seconds\tpatience_seconds\n08:00\t12.5\t180\t\n"
               "08:15\t20\t200\t\n";
    }
    // Follows one undo stack through its states: the paste is its first command and the typed cell
    // its second.
    void pastedAndTypedForecastGivesPlannersTable() {
        QFETCH(QString, locale);
        QFETCH(QString, block);
        QLocale::setDefault(QLocale(locale));
        PlannerWindow w;
        QVERIFY2(w.pasteForecast(block), qPrintable(w.message()));
        WaitForPlan(w);
        const QString point = QLocale().decimalPoint();
        // Five cells a row: the patience and lines columns exist in the grid even when the block
        // has none, and stay empty.
        QCOMPARE(GridText(w), (QStringList{"08:00", "12" + point + "5", "180", "", "", "08:15",
                                           "20", "200", "", ""}));
        const std::string day = "start,calls,aht\n08:00,12.5,180\n08:15,20,200\n";
        // The expected day is always written with '.', so under de_DE this also shows that 12,5
        // was taken as 12.5.
        CompareWithPlan(w, *w.currentPlan(), PlanOfText(day, "forecast", {}));

        // A cell typed in the locale's notation replans; undo and redo bring each back.
        QAbstractItemModel *grid = Child<QTableView>(w, "forecastTable")->model();
        // Row 1, column 1 is the calls of 08:15. setData returns false for a text the grid
        // refuses, so its result is checked.
        QVERIFY(grid->setData(grid->index(1, 1), "33" + point + "75", Qt::EditRole));
        WaitForPlan(w);
        CompareWithPlan(
            w, *w.currentPlan(),
            PlanOfText("start,calls,aht\n08:00,12.5,180\n08:15,33.75,200\n", "forecast", {}));
        // Found by type alone, so the window has to have just one undo stack among its children
        // for this to be the right one.
        QUndoStack *undo = w.findChild<QUndoStack *>();
        undo->undo();
        WaitForPlan(w);
        CompareWithPlan(w, *w.currentPlan(), PlanOfText(day, "forecast", {}));
        undo->undo(); // the paste
        QCOMPARE(grid->rowCount(), 0);
        // The first redo brings back the paste, the second the typed cell, so the calls of 08:15
        // are 33.75 again and not 20.
        undo->redo();
        undo->redo();
        WaitForPlan(w);
        QCOMPARE(grid->index(1, 1).data().toString(), "33" + point + "75");
    }

    // With a header the fourth column of the block is the lines, because it says so. Without one
    // the columns go by position, so the lines come fifth, after an empty patience.
    void linesArePastedAndTypedAsTheReaderTakesThem_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("block");
        QTest::newRow("C, header with lines and no patience")
            << "C"
            << "start\tcalls\taht_seconds\tlines\n08:00\t12.5\t180\t30\n08:15\t20\t200\t\n";
        QTest::newRow("de_DE, no header, blank patience")
            << "de_DE"
            << "08:00\t12,5\t180\t\t30\n08:15\t20\t200\t\t\n";
    }
    // The grid has to come out the same from both blocks, with the 30 under Lines and not under
    // patience.
    void linesArePastedAndTypedAsTheReaderTakesThem() {
        QFETCH(QString, locale);
        QFETCH(QString, block);
        QLocale::setDefault(QLocale(locale));
        PlannerWindow w;
        // Lines of 25 are set for the day, while 08:00 brings its own 30 and 08:15 leaves the cell
        // blank, so the plan has a row of each kind.
        SetLineGoals(w, LineGoals{true, "25", "", "", false, 0});
        QVERIFY2(w.pasteForecast(block), qPrintable(w.message()));
        WaitForPlan(w);
        const QString point = QLocale().decimalPoint();
        QCOMPARE(GridText(w), (QStringList{"08:00", "12" + point + "5", "180", "", "30", "08:15",
                                           "20", "200", "", ""}));
        // The same goals as given to the window above; the two have to be changed together.
        const LineGoals goals{true, "25", "", "", false, 0};
        const std::string day = "start,calls,aht,lines\n08:00,12.5,180,30\n08:15,20,200,\n";
        CompareWithPlan(w, *w.currentPlan(), PlanOfText(day, "forecast", OptionsOf(goals)));

        // A typed lines cell is read as the reader reads the column; a refused one stays.
        QAbstractItemModel *grid = Child<QTableView>(w, "forecastTable")->model();
        QVERIFY(
            !grid->setData(grid->index(1, planwin::LinesColumn), "2" + point + "5", Qt::EditRole));
        // Messages count rows from one: "Row 2" is the grid's row 1.
        QVERIFY2(w.message().startsWith(u"Row 2, Lines: expected the lines as a whole number"),
                 qPrintable(w.message()));
        QVERIFY(grid->setData(grid->index(1, planwin::LinesColumn), "45", Qt::EditRole));
        WaitForPlan(w);
        // An accepted cell reaches the planner as that interval's own number of lines: 45, in
        // place of the day's 25.
        QCOMPARE(w.currentPlan()->plan.intervals[1].result.lines, std::optional<double>(45));
    }

    // Save writes CSV: after a workbook was opened it asks where (Save As) rather than
    // overwriting the workbook with CSV text.
    void saveKeepsTheOpenedWorkbook() {
        QTemporaryDir dir;
        const std::string workbook = plan::WorkbookOfCsv(kDayWithPatience);
        const QString path = WriteFile(dir, "day.xlsx", workbook);
        PlannerWindow w;
        QVERIFY2(w.openForecast(path), qPrintable(w.message()));
        WaitForPlan(w);
        // Changes one cell, so there is something to save.
        Child<QTableView>(w, "forecastTable")
            ->model()
            ->setData(Child<QTableView>(w, "forecastTable")->model()->index(0, 1), "13");
        bool asked = false;
        // The dialog blocks inside trigger(), so the timer is queued first and fires in the
        // dialog's event loop. Closing the dialog chooses no file. If none came up, asked stays
        // false and the test fails.
        QTimer::singleShot(0, [&asked] {
            QWidget *dialog = QApplication::activeModalWidget();
            asked = dialog != nullptr;
            if (dialog) dialog->close();
        });
        w.findChild<QAction *>("saveAction")->trigger();
        QVERIFY(asked);
        std::ifstream in(path.toStdString(), std::ios::binary);
        // Byte for byte the workbook that was written: neither the edit nor the cancelled save has
        // touched it.
        QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), workbook);
    }

    // The kind picks the way in, and the last column is a part of the message. Positions count
    // from one: in "08:00,x,180" the x is column 7, and in "08:15\t2\t3 min" the 3 is column 9,
    // each tab being one character.
    void faultsLeaveTheGridAsItWas_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<std::string>("input");
        QTest::addColumn<QString>("where");
        QTest::newRow("file: calls") << "file" << std::string("start,calls,aht\n08:00,x,180\n")
                                     << "line 2, column 7: expected the calls offered";
        QTest::newRow("file: spacing")
            << "file" << std::string("start,calls,aht\n08:00,1,180\n08:10,1,180\n08:30,1,180\n")
            << "line 4";
        QTest::newRow("file: missing") << "missing" << std::string() << "missing.csv";
        QTest::newRow("paste: AHT") << "paste" << std::string("08:00\t1\t180\n08:15\t2\t3 min\n")
                                    << "pasted text, line 2, column 9: expected the AHT";
        QTest::newRow("paste: empty") << "paste" << std::string("\n\n") << "nothing to paste";
    }
    // Opens a good day first, so that there is a grid, a plan and an undo stack that a failed
    // input could spoil.
    void faultsLeaveTheGridAsItWas() {
        QFETCH(QString, kind);
        QFETCH(std::string, input);
        QFETCH(QString, where);
        QTemporaryDir dir;
        PlannerWindow w;
        QVERIFY(w.openForecast(QStringLiteral(KORVAN_EXAMPLES_DIR "/forecast-day.csv")));
        WaitForPlan(w);
        const QStringList before = GridText(w);
        const std::string csvBefore = plan::PlanCsv(w.currentPlan()->plan);
        // Starts as true, so a row whose kind matches none of the three fails below and does not
        // pass without having tried anything.
        bool ok = true;
        if (kind == u"file") ok = w.openForecast(WriteFile(dir, "bad.csv", input));
        if (kind == u"missing") ok = w.openForecast(dir.filePath("missing.csv"));
        if (kind == u"paste") ok = w.pasteForecast(QString::fromStdString(input));
        QVERIFY(!ok);
        QVERIFY2(w.message().contains(where), qPrintable(w.message()));
        QCOMPARE(GridText(w), before);
        QCOMPARE(plan::PlanCsv(w.currentPlan()->plan), csvBefore);
        // A refused input pushes no command, so there is nothing to undo and the window does not
        // count as changed.
        QVERIFY(w.findChild<QUndoStack *>()->isClean());
    }

    // Takes one window through a drop, an insertion and a deletion; each step builds on the row
    // count the one before left.
    void droppedFileOpensAndRowsInsertAndDelete() {
        // The window's own handler, as a drop from a file manager reaches it.
        struct DropTarget : PlannerWindow {
            using PlannerWindow::dropEvent;
        } w;
        QMimeData data;
        data.setUrls(
            {QUrl::fromLocalFile(QStringLiteral(KORVAN_EXAMPLES_DIR "/forecast-day.csv"))});
        // The event is handed straight to the handler, so no drag has to be simulated; data has to
        // outlive it, since the event only points to it.
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        w.dropEvent(&drop);
        WaitForPlan(w);
        auto *grid = Child<QTableView>(w, "forecastTable");
        const int rows = grid->model()->rowCount();
        // Also catches a file that did not open, and then shows the window's message.
        QVERIFY2(rows > 10, qPrintable(w.message()));
        QCOMPARE(w.currentPlan()->plan.intervals.size(), static_cast<std::size_t>(rows));

        // A row inserted after the last one continues its spacing and AHT, and plans.
        grid->setCurrentIndex(grid->model()->index(rows - 1, 0));
        w.findChild<QAction *>(QStringLiteral("insertRowAction"))->trigger();
        WaitForPlan(w);
        QCOMPARE(grid->model()->rowCount(), rows + 1);
        // The new row takes the old last row's index plus one, which is rows, and starts one
        // interval after it.
        QCOMPARE(grid->model()->index(rows, 0).data().toString(), QStringLiteral("21:00"));
        QCOMPARE(grid->model()->index(rows, 2).data(), grid->model()->index(rows - 1, 2).data());
        QCOMPARE(w.currentPlan()->plan.intervals.size(), static_cast<std::size_t>(rows + 1));

        // One cell in each of the first three rows is enough: the action deletes the rows the
        // selection touches. ClearAndSelect drops whatever was selected before.
        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(0, 0), grid->model()->index(2, 0)),
            QItemSelectionModel::ClearAndSelect);
        w.findChild<QAction *>(QStringLiteral("deleteRowsAction"))->trigger();
        WaitForPlan(w);
        // One row was added and three removed: rows + 1 - 3 = rows - 2.
        QCOMPARE(grid->model()->rowCount(), rows - 2);
        QCOMPARE(w.currentPlan()->plan.intervals.front().inputs.start.str(), "07:45");
        QVERIFY(w.isWindowModified());
    }

    // The paste itself succeeds, since each row can be read alone; that 08:05 goes back behind
    // 08:15 comes out only when the day is planned. The message then says row 3, while the model
    // marks row 2, counting from zero.
    void planningFaultMarksTheRow() {
        PlannerWindow w;
        QVERIFY(w.pasteForecast("08:00\t1\t180\n08:15\t1\t180\n08:05\t1\t180\n"));
        WaitForPlan(w);
        QVERIFY2(w.message().startsWith(u"Row 3"), qPrintable(w.message()));
        // The cast holds only while the view shows the ForecastModel directly; with a proxy model
        // in between it would be wrong.
        const auto *grid = static_cast<const planwin::ForecastModel *>(
            Child<QTableView>(w, "forecastTable")->model());
        QCOMPARE(grid->markedRow(), 2);
    }

    // The messages are compared from the start only, so a row may stop before the part that can
    // change, such as the largest number of lines. The bounds differ in kind: 100 is refused for
    // shrinkage, redials and the blocking cap, while the service level and the occupancy may reach
    // it.
    void goalOutOfRangeSaysSoAndKeepsThePlan_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("service level") << QByteArray("slPercent") << "150"
                                       << "Service level (%): expected a number from 0 to 100, "
                                          "found \"150\"";
        QTest::newRow("occupancy") << QByteArray("maxOccupancy") << "0.5"
                                   << "Occupancy at most (%): expected a number from 1 to 100";
        QTest::newRow("lines, not whole") << QByteArray("lines") << "2.5"
                                          << "Lines: expected a whole number of lines from 1 to";
        QTest::newRow("lines, none") << QByteArray("lines") << "0"
                                     << "Lines: expected a whole number of lines from 1 to";
        QTest::newRow("blocking cap") << QByteArray("maxBlocked") << "100"
                                      << "Blocked at most (%): expected a number above 0 and "
                                         "below 100, found \"100\"";
        QTest::newRow("redials, all") << QByteArray("redialPercent") << "100"
                                      << "Callers who redial (%): expected a number from 0 up to "
                                         "but not including 100";
        QTest::newRow("shrinkage") << QByteArray("shrinkagePercent") << "100"
                                   << "Shrinkage (%): expected a number from 0 up to but not "
                                      "including 100";
    }
    // A goal that cannot be read must not cost the user the plan on show: the message changes and
    // the plan's CSV does not.
    void goalOutOfRangeSaysSoAndKeepsThePlan() {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        PlannerWindow w;
        QVERIFY(w.openForecast(QStringLiteral(KORVAN_EXAMPLES_DIR "/forecast-day.csv")));
        WaitForPlan(w);
        // The lines are read only when they are on.
        Child<QCheckBox>(w, "linesOn")->setChecked(field == "lines");
        // Switching the lines on can itself change the plan, so it is waited for before the CSV to
        // compare with is taken.
        WaitForPlan(w);
        const std::string before = plan::PlanCsv(w.currentPlan()->plan);
        SetGoalText(w, field.constData(), text);
        WaitForPlan(w);
        QVERIFY2(w.message().startsWith(message), qPrintable(w.message()));
        QCOMPARE(plan::PlanCsv(w.currentPlan()->plan), before);
    }

    // The loop makes 31 changes, from 60 to 90, without handling events itself, so plans for
    // earlier values may still be under way when the last one is asked for.
    void theNewestChangeWins() {
        PlannerWindow w;
        QVERIFY(w.openForecast(QStringLiteral(KORVAN_EXAMPLES_DIR "/forecast-day.csv")));
        // Changes faster than plans are made: only the last one's plan is shown.
        for (int percent = 60; percent <= 90; ++percent)
            SetGoalText(w, "slPercent", QString::number(percent));
        WaitForPlan(w);
        // The options kept with the plan show which change it belongs to; the comparison below
        // shows that its numbers belong to that change as well.
        QCOMPARE(w.currentPlan()->plan.options.serviceLevelPercent, 90.0);
        plan::PlanOptions options;
        options.serviceLevelPercent = 90;
        CompareWithPlan(
            w, *w.currentPlan(),
            PlanOfFile(QStringLiteral(KORVAN_EXAMPLES_DIR "/forecast-day.csv"), options));
    }

    // The goals are written with '.' even in the de_DE rows, where SetLineGoals types them with a
    // comma. Between them the rows give the lines by hand, by the file's column, by both, or leave
    // them to be sized from a blocking cap such as 1.5.
    void linesRedialsAndCountingGivePlannersTable_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("linesColumn");
        QTest::addColumn<LineGoals>("goals");
        QTest::newRow("lines given, redials, de")
            << "de_DE" << false << LineGoals{true, "30", "", "50", false, 0};
        QTest::newRow("lines sized, blocked redial")
            << "C" << false << LineGoals{true, "", "1.5", "40", true, 0};
        QTest::newRow("lines column and lines given, virtual wait, de")
            << "de_DE" << true << LineGoals{true, "30", "", "", false, 2};
        QTest::newRow("lines column alone, no patience")
            << "C" << true << LineGoals{false, "", "", "", false, 0};
        QTest::newRow("counted over answered calls")
            << "C" << false << LineGoals{true, "", "", "", false, 1};
        QTest::newRow("lines given, no patience, redials")
            << "C" << false << LineGoals{false, "40", "", "25", false, 0};
    }
    // Checks one plan in four places: the table, the CSV, the line of totals and a saved copy of
    // the forecast.
    void linesRedialsAndCountingGivePlannersTable() {
        QFETCH(QString, locale);
        QFETCH(bool, linesColumn);
        QFETCH(LineGoals, goals);
        QLocale::setDefault(QLocale(locale));
        QTemporaryDir dir;
        const QString path =
            WriteFile(dir, "day.csv", linesColumn ? kDayWithLines : kDayWithPatience);
        PlannerWindow w;
        // Set before the file is opened, so the first plan made of the day already has these
        // goals.
        SetLineGoals(w, goals);
        QVERIFY2(w.openForecast(path), qPrintable(w.message()));
        WaitForPlan(w);
        QVERIFY2(w.message().isEmpty(), qPrintable(w.message()));
        const plan::Plan expected = PlanOfFile(path, OptionsOf(goals));
        // Guards the data: a row whose goals never lead to the Erlang X model would otherwise pass
        // without testing what this function is for.
        QVERIFY(std::any_of(expected.intervals.begin(), expected.intervals.end(),
                            [](const auto &p) { return p.method.model == plan::Model::ErlangX; }));
        CompareWithPlan(w, *w.currentPlan(), expected);
        // Blocked calls and redials are totalled when the table shows them.
        const QString totals = Child<QLabel>(w, "totals")->text();
        // Holds both ways: the totals must also say nothing of blocked calls when the table has no
        // such columns.
        QCOMPARE(totals.contains(u"calls blocked"), plan::HasLinesOrRedials(expected));
        if (plan::HasLinesOrRedials(expected))
            QVERIFY2(totals.contains(QString::fromStdString(pagecalc::FieldText(
                                         static_cast<double>(expected.totals.redials), 2,
                                         QLocale().decimalPoint().toStdString())) +
                                     QStringLiteral(" redials")),
                     qPrintable(totals));
        // The grid holds the file's lines; saved, it reads back as the same plan.
        const QAbstractItemModel *grid = Child<QTableView>(w, "forecastTable")->model();
        QCOMPARE(grid->headerData(planwin::LinesColumn, Qt::Horizontal).toString(), "Lines");
        // The first interval of the day with lines has 20 of its own; the other file has no such
        // column and leaves the cell empty.
        QCOMPARE(grid->index(0, planwin::LinesColumn).data().toString(), linesColumn ? "20" : "");
        const QString copy = dir.filePath(QStringLiteral("copy.csv"));
        QVERIFY(w.saveForecast(copy));
        // The copy is written under the row's locale and read by the library, so a number saved in
        // a notation the reader takes differently would show here.
        QCOMPARE(plan::PlanCsv(PlanOfFile(copy, OptionsOf(goals))), plan::PlanCsv(expected));
    }

    void badCombinationsAreRefusedInThePlannersWords_data() {
        QTest::addColumn<LineGoals>("goals");
        // The abandonment cap is read only with patience, so it makes no such combination here.
        QTest::newRow("blocking cap without patience") << LineGoals{false, "", "2", "", false, 0};
        QTest::newRow("redials, nobody lost") << LineGoals{false, "", "", "30", false, 0};
        QTest::newRow("blocked redial without redials") << LineGoals{true, "40", "", "", true, 0};
        QTest::newRow("blocked redial without lines") << LineGoals{true, "", "", "30", true, 0};
    }
    // Takes the expected words from the library itself, so a message reworded there needs no
    // change here.
    void badCombinationsAreRefusedInThePlannersWords() {
        QFETCH(LineGoals, goals);
        const QString path = QStringLiteral(KORVAN_EXAMPLES_DIR "/forecast-day.csv");
        const plan::PlanOptions options = OptionsOf(goals);
        std::string expected;
        try {
            std::ifstream in(path.toStdString());
            plan::CheckCallerOptions(options, plan::ReadForecast(in, path.toStdString(), 0));
        } catch (const plan::UsageError &error) {
            expected = error.what();
        }
        // Were the combination accepted, nothing would be thrown and expected would be empty, so
        // this fails before the window is tried.
        QVERIFY(expected.starts_with("--"));

        PlannerWindow w;
        QVERIFY(w.openForecast(path));
        WaitForPlan(w);
        const std::string before = plan::PlanCsv(w.currentPlan()->plan);
        // The controls are set one by one and pass through other combinations on the way; only the
        // message left after the last one counts.
        SetLineGoals(w, goals);
        WaitForPlan(w);
        QCOMPARE(w.message(), QString::fromStdString(expected));
        QCOMPARE(plan::PlanCsv(w.currentPlan()->plan), before);
        // The earlier plan stays in the table but no longer fits the goals, so the table is
        // disabled to show it.
        QVERIFY(!Child<QTableView>(w, "planTable")->isEnabled());
    }

    // At 08:00 100 calls of 180 seconds in 15 minutes are 100 * 180 / 900 = 20 erlangs, offered to
    // the row's own 12 lines, so blocking goes far above the cap of 2%. At 08:15 there are 2
    // erlangs and no lines given, so the planner sizes them to keep within the cap.
    void blockingAboveTheCapIsMarked() {
        QTemporaryDir dir;
        PlannerWindow w;
        SetLineGoals(w, LineGoals{true, "", "2", "", false, 0});
        QVERIFY(w.openForecast(WriteFile(dir, "day.csv",
                                         "interval,calls,aht_seconds,lines\n08:00,100,180,12\n"
                                         "08:15,10,180,\n")));
        WaitForPlan(w);
        QVERIFY2(w.message().isEmpty(), qPrintable(w.message()));
        const QAbstractItemModel *table = Child<QTableView>(w, "planTable")->model();
        // The extra columns follow the fixed ones with the lines first, so the blocked share is
        // one further on.
        const int blocked = planwin::kPlanColumns + 1;
        QCOMPARE(table->headerData(blocked, Qt::Horizontal).toString(), "Blocked (%)");
        // The row with too few lines of its own, and not the row whose lines were sized.
        QVERIFY(table->index(0, blocked).data(Qt::BackgroundRole).isValid());
        QVERIFY(!table->index(1, blocked).data(Qt::BackgroundRole).isValid());
        QVERIFY(!table->index(0, blocked).data(Qt::ToolTipRole).toString().isEmpty());
        QVERIFY(Child<QLabel>(w, "totals")->text().contains(u"1 interval blocking above the cap"));
    }

    void whatIfAgreesWithTheQueueingModels_data() {
        QTest::addColumn<bool>("patience");
        QTest::newRow("Erlang C, whole agents") << false;
        QTest::newRow("Erlang A") << true;
    }
    // Recalculates every row of the what-if table with the queueing library directly, so a mistake
    // shared by the plan and the table would still show.
    void whatIfAgreesWithTheQueueingModels() {
        QFETCH(bool, patience);
        QTemporaryDir dir;
        PlannerWindow w;
        Child<QCheckBox>(w, "patienceOn")->setChecked(patience);
        QVERIFY(w.openForecast(WriteFile(dir, "day.csv", kDayWithPatience)));
        WaitForPlan(w);
        auto *planTable = Child<QTableView>(w, "planTable");
        // Row 2 is 08:30, with 75 calls of 210 seconds. Its patience is blank in the file, so the
        // window's patience box alone decides between Erlang A and C.
        planTable->setCurrentIndex(planTable->model()->index(2, 0));
        const plan::IntervalPlan &p = w.currentPlan()->plan.intervals[2];
        const QAbstractItemModel *whatIf = Child<QTableView>(w, "whatIfTable")->model();
        // Makes sure the loop below has rows to check.
        QVERIFY(whatIf->rowCount() > 3);
        int marked = 0;
        // The models take calls per hour: 75 calls in 15 minutes are 75 * 60 / 15 = 300.
        const double cph = static_cast<double>(p.inputs.calls) * 60 / p.inputs.minutes;
        for (int r = 0; r < whatIf->rowCount(); ++r) {
            // Reading the cells as numbers works because this test stays in the C locale; a
            // decimal comma would not convert.
            const double agents = whatIf->index(r, 0).data().toDouble();
            const bool required = whatIf->headerData(r, Qt::Vertical).toString() == u"Required";
            marked += required;
            QCOMPARE(required, agents == p.result.agentsRequired);
            // Independently of the plan: the queueing library's Erlang A (C with no patience).
            const queueing::Measures m =
                queueing::ErlangA(agents, cph, p.inputs.ahtSeconds,
                                  patience ? 120 : std::numeric_limits<double>::infinity(), 20);
            // The cells are rounded text, so they are compared within a hundredth of a percentage
            // point and not exactly.
            QVERIFY(std::fabs(whatIf->index(r, 1).data().toDouble() - m.serviceLevel * 100) < 1e-2);
            QVERIFY(std::fabs(whatIf->index(r, 4).data().toDouble() - m.probAbandon * 100) < 1e-2);
            // At the required staff the two tables describe the same state, so their texts have to
            // agree to the last digit: service level in columns 1 and 5, occupancy in 5 and 8.
            if (required) {
                QCOMPARE(whatIf->index(r, 1).data().toString(),
                         planTable->model()->index(2, 5).data().toString());
                QCOMPARE(whatIf->index(r, 5).data().toString(),
                         planTable->model()->index(2, 8).data().toString());
            }
        }
        // Exactly one row carries the mark; none would mean that the table leaves out the
        // requirement itself.
        QCOMPARE(marked, 1);
    }

    // One row gives the lines, the other has them sized from a blocking cap of 1%, so the number
    // of lines comes from the goals in one case and from the plan in the other.
    void whatIfOfAnErlangXIntervalMarksTheRequirement_data() {
        QTest::addColumn<LineGoals>("goals");
        QTest::newRow("lines given, redials") << LineGoals{true, "30", "", "50", true, 0};
        QTest::newRow("lines sized, virtual wait") << LineGoals{true, "", "1", "", false, 2};
    }
    // The same check as for Erlang A and C, with the lines, the redials and the way of counting
    // added.
    void whatIfOfAnErlangXIntervalMarksTheRequirement() {
        QFETCH(LineGoals, goals);
        QTemporaryDir dir;
        PlannerWindow w;
        SetLineGoals(w, goals);
        QVERIFY(w.openForecast(WriteFile(dir, "day.csv", kDayWithPatience)));
        WaitForPlan(w);
        auto *planTable = Child<QTableView>(w, "planTable");
        planTable->setCurrentIndex(planTable->model()->index(2, 0));
        const plan::IntervalPlan &p = w.currentPlan()->plan.intervals[2];
        // The test makes sense only for an interval planned with Erlang X, so this is settled
        // before the table is read.
        QCOMPARE(p.method.model, plan::Model::ErlangX);
        const QAbstractItemModel *whatIf = Child<QTableView>(w, "whatIfTable")->model();
        // Erlang X adds the blocked share as a seventh column after the six others.
        QCOMPARE(whatIf->columnCount(), 7);
        QCOMPARE(whatIf->headerData(6, Qt::Horizontal).toString(), "Blocked (%)");
        const double cph = static_cast<double>(p.inputs.calls) * 60 / p.inputs.minutes;
        // An interval without a number of lines is one where no call is blocked, which the model
        // expresses as infinitely many.
        const double lines = p.result.lines.value_or(std::numeric_limits<double>::infinity());
        int marked = 0;
        for (int r = 0; r < whatIf->rowCount(); ++r) {
            const double agents = whatIf->index(r, 0).data().toDouble();
            const bool required = whatIf->headerData(r, Qt::Vertical).toString() == u"Required";
            marked += required;
            QCOMPARE(required, agents == p.result.agentsRequired);
            // Independently of the plan: the queueing library's Erlang X at the plan's lines.
            const queueing::XMeasures m =
                queueing::ErlangX(agents, cph, p.inputs.ahtSeconds, 120, 20, lines,
                                  goals.redial.toDouble() / 100, goals.redialBlocked);
            // The table shows the service level as the goal counts it, so the virtual wait needs
            // the other of the model's two figures.
            const double sl = goals.slOf == 2 ? m.serviceLevelVirtual : m.measures.serviceLevel;
            QVERIFY(std::fabs(whatIf->index(r, 1).data().toDouble() - sl * 100) < 1e-2);
            QVERIFY(std::fabs(whatIf->index(r, 6).data().toDouble() - m.probBlock * 100) < 1e-2);
            // placeholder
            if (required) // the plan table's own digits
                for (const auto &[whatIfColumn, planColumn] :
                     {std::pair{1, 5}, std::pair{4, 7}, std::pair{5, 8}, std::pair{6, 11}})
                    QCOMPARE(whatIf->index(r, whatIfColumn).data().toString(),
                             planTable->model()->index(2, planColumn).data().toString());
        }
        QCOMPARE(marked, 1);
    }

    // The captions head the selected columns only, and the calls keep the locale's comma, so a
    // German spreadsheet reads them as numbers. Every line ends with a newline, the last one too.
    void copyGivesTabSeparatedCellsUnderTheirCaptions() {
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        PlannerWindow w;
        QVERIFY(w.pasteForecast("08:00\t12,5\t180\n08:15\t20\t200\n"));
        WaitForPlan(w);
        auto *planTable = Child<QTableView>(w, "planTable");
        // The window has several tables but one copy action, so the plan table is given the focus
        // before the action is triggered.
        planTable->setFocus();
        planTable->selectionModel()->select(
            QItemSelection(planTable->model()->index(0, 0), planTable->model()->index(0, 1)),
            QItemSelectionModel::ClearAndSelect);
        w.findChild<QAction *>(QStringLiteral("copyAction"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Start\tCalls\n08:00\t12,5\n"));
    }

    // Patience is set in one row of the day and blank in the others, so the round trip also shows
    // that blanks come back as blanks.
    void savedForecastReadsBackAsTheGrid() {
        QTemporaryDir dir;
        PlannerWindow w;
        QVERIFY(w.openForecast(WriteFile(dir, "day.csv", kDayWithPatience)));
        WaitForPlan(w);
        const std::string first = plan::PlanCsv(w.currentPlan()->plan);
        const QString copy = dir.filePath(QStringLiteral("copy.csv"));
        QVERIFY(w.saveForecast(copy));
        // A folder that does not exist makes the save return false.
        QVERIFY(!w.saveForecast(dir.filePath(QStringLiteral("no/such/folder/x.csv"))));
        // A second window, so that nothing it shows can be left over from the first.
        PlannerWindow again;
        QVERIFY(again.openForecast(copy));
        WaitForPlan(again);
        QCOMPARE(GridText(again), GridText(w));
        // The source's name differs; the plan's rows do not.
        QCOMPARE(plan::PlanCsv(again.currentPlan()->plan), first);
    }

    // A forecast is saved, and its plan exported, separated as the opened file was, so a
    // German spreadsheet keeps splitting them into columns; both read back to the same plan.
    void savedAndExportedAsTheFileWasWritten_data() {
        // The files head the third column "aht", but a saved one says "aht_seconds": the separator
        // and decimal sign are kept, the header is written in the saved form.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("calls");
        QTest::addRow("semicolons, decimal commas")
            << QByteArray("start;calls;aht\n08:00;10,5;180\n08:30;33,25;240\n")
            << "start;calls;aht_seconds"
            << "10,5";
        QTest::addRow("tabs") << QByteArray(
                                     "start\tcalls\taht\n08:00\t10.5\t180\n08:30\t33.25\t240\n")
                              << "start\tcalls\taht_seconds"
                              << "10.5";
        QTest::addRow("commas") << QByteArray("start,calls,aht\n08:00,10.5,180\n08:30,33.25,240\n")
                                << "start,calls,aht_seconds"
                                << "10.5";
    }
    // Runs in the C locale throughout, so the decimal comma expected for the semicolon file can
    // come only from the opened file.
    void savedAndExportedAsTheFileWasWritten() {
        QFETCH(QByteArray, file);
        QFETCH(QString, header);
        QFETCH(QString, calls);
        QTemporaryDir dir;
        const QString path = WriteFile(dir, "day.csv", file.toStdString());
        PlannerWindow w;
        QVERIFY2(w.openForecast(path), qPrintable(w.message()));
        WaitForPlan(w);
        // "start" takes the indexes 0 to 4, so index 5 of the header is the separator.
        const char delimiter = header.at(5).toLatin1();

        const QString saved = dir.filePath(QStringLiteral("saved.csv"));
        QVERIFY(w.saveForecast(saved));
        QFile text(saved);
        QVERIFY(text.open(QIODevice::ReadOnly));
        // Split at the line feed alone: a carriage return would stay on the header and make the
        // comparison fail.
        const QStringList lines = QString::fromUtf8(text.readAll()).split(u'\n');
        QCOMPARE(lines.at(0), header);
        QCOMPARE(lines.at(1).split(QChar::fromLatin1(delimiter)).at(1), calls);
        PlannerWindow again;
        QVERIFY(again.openForecast(saved));
        WaitForPlan(again);
        QCOMPARE(GridText(again), GridText(w));

        const QString exported = dir.filePath(QStringLiteral("plan.csv"));
        QString error;
        QVERIFY2(w.exportPlanCsv(exported, error), qPrintable(error));
        QFile plan(exported);
        QVERIFY(plan.open(QIODevice::ReadOnly));
        // The variable named plan does not get in the way of plan::PlanCsv, because a name before
        // :: is looked up among namespaces and types only.
        QCOMPARE(plan.readAll().toStdString(),
                 plan::PlanCsv(PlanOfFile(path, plan::PlanOptions{}), delimiter));
        // A window without a plan has nothing to export: the call returns false and has to give a
        // reason.
        PlannerWindow none;
        QVERIFY(!none.exportPlanCsv(exported, error));
        QVERIFY(!error.isEmpty());
    }

    // Asks the accessibility interface, as a screen reader does, and not the widgets' own
    // properties, so a name taken from a label counts too.
    void screenReaderFindsEveryNamedControl() {
        PlannerWindow w;
        w.show();
        QVERIFY(w.openForecast(QStringLiteral(KORVAN_EXAMPLES_DIR "/forecast-day.csv")));
        WaitForPlan(w);
        // Object names, as Child looks them up; a control added to the window is covered only once
        // it is listed here.
        const char *const names[] = {"forecastTable",    "planTable",       "chartView",
                                     "whatIfTable",      "goalKind",        "slPercent",
                                     "slSeconds",        "asaSeconds",      "maxOccupancy",
                                     "patienceOn",       "patienceSeconds", "maxAbandon",
                                     "shrinkagePercent", "fractionalStaff", "slOf",
                                     "linesOn",          "lines",           "maxBlocked",
                                     "redialPercent",    "redialBlocked"};
        QStringList seen;
        for (const char *name : names) {
            QWidget *control = Child<QWidget>(w, name);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            QVERIFY(iface);
            const QString spoken = iface->text(QAccessible::Name);
            QVERIFY2(!spoken.isEmpty(), name);
            // Two controls spoken alike could not be told apart by ear, so every name may occur
            // only once.
            QVERIFY2(!seen.contains(spoken), name);
            seen << spoken;
        }
        // The chart is a picture to a screen reader, so the drawing's title and description have
        // to stand in for it.
        QAccessibleInterface *chart =
            QAccessible::queryAccessibleInterface(Child<QWidget>(w, "chartView"));
        const plan::ChartDrawing &drawing = w.currentPlan()->drawing;
        QCOMPARE(chart->text(QAccessible::Name), QString::fromStdString(drawing.title));
        QCOMPARE(chart->text(QAccessible::Description),
                 QString::fromStdString(drawing.description));
    }

    // Computes the click from the drawing's geometry, so it finds the interval whatever size the
    // window system gives the chart.
    void clickOnTheChartPicksTheInterval() {
        PlannerWindow w;
        w.resize(1200, 800);
        w.show();
        QVERIFY(w.openForecast(QStringLiteral(KORVAN_EXAMPLES_DIR "/forecast-day.csv")));
        WaitForPlan(w);
        auto *chart = Child<planwin::ChartView>(w, "chartView");
        const plan::ChartPlotArea &plot = w.currentPlan()->drawing.plot;
        // The middle of the fifth interval's slot, in the widget's coordinates.
        const double slot = (plot.right - plot.left) / static_cast<double>(plot.slotCount);
        // Repeats how the chart fits its drawing: the smaller ratio keeps all of it visible, and
        // the rest of the room is split evenly. A 500 x 300 drawing in a 600 x 330 widget has the
        // scale min(1.2, 1.1) = 1.1 and starts (600 - 550) / 2 = 25 from the left. If the view
        // places its drawing differently, this has to follow.
        const double scale = std::min(chart->width() / w.currentPlan()->drawing.width,
                                      chart->height() / w.currentPlan()->drawing.height);
        const double left = (chart->width() - w.currentPlan()->drawing.width * scale) / 2;
        const double top = (chart->height() - w.currentPlan()->drawing.height * scale) / 2;
        // The fifth slot runs from 4 to 5 slot widths after the plot's left edge, so 4.5 is its
        // middle and the interval's index is 4.
        const QPoint at(static_cast<int>(left + (plot.left + slot * 4.5) * scale),
                        static_cast<int>(top + (plot.top + plot.bottom) / 2 * scale));
        QTest::mouseClick(chart, Qt::LeftButton, {}, at);
        QCOMPARE(chart->markedInterval(), 4);
        // One click has to move the chart's mark, the plan table's current row and the subject of
        // the what-if table together.
        QCOMPARE(Child<QTableView>(w, "planTable")->currentIndex().row(), 4);
        const QString start =
            QString::fromStdString(w.currentPlan()->plan.intervals[4].inputs.start.str());
        QCOMPARE(Child<QTableView>(w, "whatIfTable")->accessibleName(), "What-if for " + start);
        // The arrow keys walk on from there.
        QTest::keyClick(chart, Qt::Key_Right);
        QCOMPARE(chart->markedInterval(), 5);
    }

    // The inner block closes and destroys the first window before the second is made, so the goals
    // can pass between them only through the stored settings.
    void goalsAreRememberedByTheNextWindow() {
        {
            PlannerWindow w;
            Child<QComboBox>(w, "goalKind")->setCurrentIndex(1);
            // Typed with a point in the C locale; the next window, under de_DE, has to show it as
            // 35,5, so the goal must be stored in a form that does not depend on the locale.
            SetGoalText(w, "asaSeconds", "35.5");
            Child<QCheckBox>(w, "fractionalStaff")->setChecked(true);
            // Values unlike a fresh window's, so that a control which was not restored shows up.
            SetLineGoals(w, LineGoals{true, "45", "2.5", "30", true, 1});
            w.close();
        }
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        PlannerWindow next;
        QCOMPARE(Child<QComboBox>(next, "goalKind")->currentIndex(), 1);
        QCOMPARE(Child<QLineEdit>(next, "asaSeconds")->text(), QStringLiteral("35,5"));
        QVERIFY(Child<QCheckBox>(next, "fractionalStaff")->isChecked());
        QCOMPARE(Child<QComboBox>(next, "slOf")->currentIndex(), 1);
        QVERIFY(Child<QCheckBox>(next, "linesOn")->isChecked());
        QCOMPARE(Child<QLineEdit>(next, "lines")->text(), QStringLiteral("45"));
        QCOMPARE(Child<QLineEdit>(next, "maxBlocked")->text(), QStringLiteral("2,5"));
        QCOMPARE(Child<QLineEdit>(next, "redialPercent")->text(), QStringLiteral("30"));
        QVERIFY(Child<QCheckBox>(next, "redialBlocked")->isChecked());
    }
};

QTEST_MAIN(PlannerWindowTest)
#include "tst_plannerwindow.moc"
