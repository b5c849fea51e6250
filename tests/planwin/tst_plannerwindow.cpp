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

QString WriteFile(const QTemporaryDir &dir, const QString &name, const std::string &bytes) {
    const QString path = dir.filePath(name);
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return path;
}

// What korvan-plan makes of the file with these options.
plan::Plan PlanOfFile(const QString &path, const plan::PlanOptions &options) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return plan::PlanForecast(plan::ReadForecastInput(in, path.toStdString(), 0, 0, {}), options);
}

plan::Plan PlanOfText(const std::string &text, const std::string &source,
                      const plan::PlanOptions &options) {
    std::istringstream in(text);
    return plan::PlanForecast(plan::ReadForecast(in, source, 0), options);
}

// Waits until the newest plan has been worked out and shown.
void WaitForPlan(const PlannerWindow &w) {
    QTRY_VERIFY_WITH_TIMEOUT(!w.planning(), 20000);
    QCoreApplication::processEvents();
}

template <typename T> T *Child(QWidget &w, const char *name) {
    T *child = w.findChild<T *>(QString::fromLatin1(name));
    if (!child) qFatal("no control named %s", name);
    return child;
}

// The table's cells are PlanForecast's numbers as the planner shows them, in the locale's
// notation, and the plan's CSV has PlanCsv's bytes.
void CompareWithPlan(QWidget &w, const PlanOutcome &shown, const plan::Plan &expected) {
    QCOMPARE(plan::PlanCsv(shown.plan), plan::PlanCsv(expected));
    const QAbstractItemModel *model = Child<QTableView>(w, "planTable")->model();
    QCOMPARE(model->rowCount(), static_cast<int>(expected.intervals.size()));
    const std::string point = QLocale().decimalPoint().toStdString();
    const auto text = [&](double v, int decimals) {
        return QString::fromStdString(pagecalc::FieldText(v, decimals, point));
    };
    for (int r = 0; r < model->rowCount(); ++r) {
        const plan::IntervalPlan &p = expected.intervals[static_cast<std::size_t>(r)];
        const int staffDecimals = p.method.step == plan::StaffStep::Hundredth ? 2 : 0;
        const QStringList want = {QString::fromStdString(p.inputs.start.str()),
                                  text(p.inputs.calls, 2),
                                  QString::number(p.inputs.ahtSeconds),
                                  text(p.result.workloadErlangs, 3),
                                  text(p.result.agentsRequired, staffDecimals),
                                  text(p.result.serviceLevelPercent, 3),
                                  text(p.result.asaSeconds, 3),
                                  text(p.result.abandonedPercent, 3),
                                  text(p.result.occupancyPercent, 3),
                                  text(p.result.agentsScheduled, staffDecimals)};
        for (int c = 0; c < planwin::kPlanColumns; ++c)
            QCOMPARE(model->index(r, c).data().toString(), want[c]);
    }
}

QStringList GridText(QWidget &w) {
    const QAbstractItemModel *model = Child<QTableView>(w, "forecastTable")->model();
    QStringList cells;
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
    return cells;
}

void SetGoalText(QWidget &w, const char *field, const QString &text) {
    Child<QLineEdit>(w, field)->setText(text);
}

} // namespace

class PlannerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QStringLiteral("Korvan"), QStringLiteral("Day Planner")).clear();
    }
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanup() {
        QLocale::setDefault(QLocale::c());
        QSettings(QStringLiteral("Korvan"), QStringLiteral("Day Planner")).clear();
    }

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
    void openedForecastGivesPlannersTable() {
        QFETCH(QString, file);
        QFETCH(QString, locale);
        QFETCH(bool, patience);
        QFETCH(bool, fractional);
        QFETCH(QString, shrinkage);
        QLocale::setDefault(QLocale(locale));
        QTemporaryDir dir;
        QString path = QStringLiteral(KORVAN_EXAMPLES "/") + file;
        if (file == u"patience") path = WriteFile(dir, "patience.csv", kDayWithPatience);
        if (file == u"workbook")
            path = WriteFile(dir, "day.xlsx", plan::WorkbookOfCsv(kDayWithPatience));
        if (file == u"semicolons")
            path = WriteFile(dir, "semi.csv",
                             "\xEF\xBB\xBFstart;calls;aht\r\n2026-03-02 08:00;10,5;180\r\n"
                             "2026-03-02 08:30;33,25;240\r\n");
        PlannerWindow w;
        SetGoalText(w, "shrinkagePercent", shrinkage);
        Child<QCheckBox>(w, "patienceOn")->setChecked(patience);
        Child<QCheckBox>(w, "fractionalStaff")->setChecked(fractional);
        QVERIFY2(w.openForecast(path), qPrintable(w.message()));
        WaitForPlan(w);
        QVERIFY(w.currentPlan());
        plan::PlanOptions options;
        options.shrinkagePercent = QLocale().toDouble(shrinkage);
        if (patience) options.patienceSeconds = 120;
        options.fractional = fractional;
        CompareWithPlan(w, *w.currentPlan(), PlanOfFile(path, options));
    }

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
    void pastedAndTypedForecastGivesPlannersTable() {
        QFETCH(QString, locale);
        QFETCH(QString, block);
        QLocale::setDefault(QLocale(locale));
        PlannerWindow w;
        QVERIFY2(w.pasteForecast(block), qPrintable(w.message()));
        WaitForPlan(w);
        const QString point = QLocale().decimalPoint();
        QCOMPARE(GridText(w),
                 (QStringList{"08:00", "12" + point + "5", "180", "", "08:15", "20", "200", ""}));
        const std::string day = "start,calls,aht\n08:00,12.5,180\n08:15,20,200\n";
        CompareWithPlan(w, *w.currentPlan(), PlanOfText(day, "forecast", {}));

        // A cell typed in the locale's notation replans; undo and redo bring each back.
        QAbstractItemModel *grid = Child<QTableView>(w, "forecastTable")->model();
        QVERIFY(grid->setData(grid->index(1, 1), "33" + point + "75", Qt::EditRole));
        WaitForPlan(w);
        CompareWithPlan(
            w, *w.currentPlan(),
            PlanOfText("start,calls,aht\n08:00,12.5,180\n08:15,33.75,200\n", "forecast", {}));
        QUndoStack *undo = w.findChild<QUndoStack *>();
        undo->undo();
        WaitForPlan(w);
        CompareWithPlan(w, *w.currentPlan(), PlanOfText(day, "forecast", {}));
        undo->undo(); // the paste
        QCOMPARE(grid->rowCount(), 0);
        undo->redo();
        undo->redo();
        WaitForPlan(w);
        QCOMPARE(grid->index(1, 1).data().toString(), "33" + point + "75");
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
        Child<QTableView>(w, "forecastTable")
            ->model()
            ->setData(Child<QTableView>(w, "forecastTable")->model()->index(0, 1), "13");
        bool asked = false;
        QTimer::singleShot(0, [&asked] {
            QWidget *dialog = QApplication::activeModalWidget();
            asked = dialog != nullptr;
            if (dialog) dialog->close();
        });
        w.findChild<QAction *>("saveAction")->trigger();
        QVERIFY(asked);
        std::ifstream in(path.toStdString(), std::ios::binary);
        QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), workbook);
    }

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
        QTest::newRow("paste: AHT") << "paste" << std::string("08:00\t1\t180\n08:15\t2\t1.5\n")
                                    << "pasted text, line 2, column 9: expected the AHT";
        QTest::newRow("paste: empty") << "paste" << std::string("\n\n") << "nothing to paste";
    }
    void faultsLeaveTheGridAsItWas() {
        QFETCH(QString, kind);
        QFETCH(std::string, input);
        QFETCH(QString, where);
        QTemporaryDir dir;
        PlannerWindow w;
        QVERIFY(w.openForecast(QStringLiteral(KORVAN_EXAMPLES "/forecast-day.csv")));
        WaitForPlan(w);
        const QStringList before = GridText(w);
        const std::string csvBefore = plan::PlanCsv(w.currentPlan()->plan);
        bool ok = true;
        if (kind == u"file") ok = w.openForecast(WriteFile(dir, "bad.csv", input));
        if (kind == u"missing") ok = w.openForecast(dir.filePath("missing.csv"));
        if (kind == u"paste") ok = w.pasteForecast(QString::fromStdString(input));
        QVERIFY(!ok);
        QVERIFY2(w.message().contains(where), qPrintable(w.message()));
        QCOMPARE(GridText(w), before);
        QCOMPARE(plan::PlanCsv(w.currentPlan()->plan), csvBefore);
        QVERIFY(w.findChild<QUndoStack *>()->isClean());
    }

    void droppedFileOpensAndRowsInsertAndDelete() {
        // The window's own handler, as a drop from a file manager reaches it.
        struct DropTarget : PlannerWindow {
            using PlannerWindow::dropEvent;
        } w;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral(KORVAN_EXAMPLES "/forecast-day.csv"))});
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        w.dropEvent(&drop);
        WaitForPlan(w);
        auto *grid = Child<QTableView>(w, "forecastTable");
        const int rows = grid->model()->rowCount();
        QVERIFY2(rows > 10, qPrintable(w.message()));
        QCOMPARE(w.currentPlan()->plan.intervals.size(), static_cast<std::size_t>(rows));

        // A row inserted after the last one continues its spacing and AHT, and plans.
        grid->setCurrentIndex(grid->model()->index(rows - 1, 0));
        w.findChild<QAction *>(QStringLiteral("insertRowAction"))->trigger();
        WaitForPlan(w);
        QCOMPARE(grid->model()->rowCount(), rows + 1);
        QCOMPARE(grid->model()->index(rows, 0).data().toString(), QStringLiteral("21:00"));
        QCOMPARE(grid->model()->index(rows, 2).data(), grid->model()->index(rows - 1, 2).data());
        QCOMPARE(w.currentPlan()->plan.intervals.size(), static_cast<std::size_t>(rows + 1));

        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(0, 0), grid->model()->index(2, 0)),
            QItemSelectionModel::ClearAndSelect);
        w.findChild<QAction *>(QStringLiteral("deleteRowsAction"))->trigger();
        WaitForPlan(w);
        QCOMPARE(grid->model()->rowCount(), rows - 2);
        QCOMPARE(w.currentPlan()->plan.intervals.front().inputs.start.str(), "07:45");
        QVERIFY(w.isWindowModified());
    }

    void planningFaultMarksTheRow() {
        PlannerWindow w;
        QVERIFY(w.pasteForecast("08:00\t1\t180\n08:15\t1\t180\n08:05\t1\t180\n"));
        WaitForPlan(w);
        QVERIFY2(w.message().startsWith(u"Row 3"), qPrintable(w.message()));
        const auto *grid = static_cast<const planwin::ForecastModel *>(
            Child<QTableView>(w, "forecastTable")->model());
        QCOMPARE(grid->markedRow(), 2);
    }

    void goalOutOfRangeSaysSoAndKeepsThePlan_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("service level") << QByteArray("slPercent") << "150"
                                       << "Service level (%): expected a number from 0 to 100, "
                                          "found \"150\"";
        QTest::newRow("occupancy") << QByteArray("maxOccupancy") << "0.5"
                                   << "Occupancy at most (%): expected a number from 1 to 100";
        QTest::newRow("shrinkage") << QByteArray("shrinkagePercent") << "100"
                                   << "Shrinkage (%): expected a number from 0 up to but not "
                                      "including 100";
    }
    void goalOutOfRangeSaysSoAndKeepsThePlan() {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        PlannerWindow w;
        QVERIFY(w.openForecast(QStringLiteral(KORVAN_EXAMPLES "/forecast-day.csv")));
        WaitForPlan(w);
        const std::string before = plan::PlanCsv(w.currentPlan()->plan);
        SetGoalText(w, field.constData(), text);
        WaitForPlan(w);
        QVERIFY2(w.message().startsWith(message), qPrintable(w.message()));
        QCOMPARE(plan::PlanCsv(w.currentPlan()->plan), before);
    }

    void theNewestChangeWins() {
        PlannerWindow w;
        QVERIFY(w.openForecast(QStringLiteral(KORVAN_EXAMPLES "/forecast-day.csv")));
        // Changes faster than plans are made: only the last one's plan is shown.
        for (int percent = 60; percent <= 90; ++percent)
            SetGoalText(w, "slPercent", QString::number(percent));
        WaitForPlan(w);
        QCOMPARE(w.currentPlan()->plan.options.serviceLevelPercent, 90.0);
        plan::PlanOptions options;
        options.serviceLevelPercent = 90;
        CompareWithPlan(w, *w.currentPlan(),
                        PlanOfFile(QStringLiteral(KORVAN_EXAMPLES "/forecast-day.csv"), options));
    }

    void whatIfAgreesWithTheQueueingModels_data() {
        QTest::addColumn<bool>("patience");
        QTest::newRow("Erlang C, whole agents") << false;
        QTest::newRow("Erlang A") << true;
    }
    void whatIfAgreesWithTheQueueingModels() {
        QFETCH(bool, patience);
        QTemporaryDir dir;
        PlannerWindow w;
        Child<QCheckBox>(w, "patienceOn")->setChecked(patience);
        QVERIFY(w.openForecast(WriteFile(dir, "day.csv", kDayWithPatience)));
        WaitForPlan(w);
        auto *planTable = Child<QTableView>(w, "planTable");
        planTable->setCurrentIndex(planTable->model()->index(2, 0));
        const plan::IntervalPlan &p = w.currentPlan()->plan.intervals[2];
        const QAbstractItemModel *whatIf = Child<QTableView>(w, "whatIfTable")->model();
        QVERIFY(whatIf->rowCount() > 3);
        int marked = 0;
        const double cph = static_cast<double>(p.inputs.calls) * 60 / p.inputs.minutes;
        for (int r = 0; r < whatIf->rowCount(); ++r) {
            const double agents = whatIf->index(r, 0).data().toDouble();
            const bool required = whatIf->headerData(r, Qt::Vertical).toString() == u"Required";
            marked += required;
            QCOMPARE(required, agents == p.result.agentsRequired);
            // Independently of the plan: the queueing library's Erlang A (C with no patience).
            const queueing::Measures m =
                queueing::ErlangA(agents, cph, p.inputs.ahtSeconds,
                                  patience ? 120 : std::numeric_limits<double>::infinity(), 20);
            QVERIFY(std::fabs(whatIf->index(r, 1).data().toDouble() - m.serviceLevel * 100) < 1e-2);
            QVERIFY(std::fabs(whatIf->index(r, 4).data().toDouble() - m.probAbandon * 100) < 1e-2);
            if (required) {
                QCOMPARE(whatIf->index(r, 1).data().toString(),
                         planTable->model()->index(2, 5).data().toString());
                QCOMPARE(whatIf->index(r, 5).data().toString(),
                         planTable->model()->index(2, 8).data().toString());
            }
        }
        QCOMPARE(marked, 1);
    }

    void copyGivesTabSeparatedCellsUnderTheirCaptions() {
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        PlannerWindow w;
        QVERIFY(w.pasteForecast("08:00\t12,5\t180\n08:15\t20\t200\n"));
        WaitForPlan(w);
        auto *planTable = Child<QTableView>(w, "planTable");
        planTable->setFocus();
        planTable->selectionModel()->select(
            QItemSelection(planTable->model()->index(0, 0), planTable->model()->index(0, 1)),
            QItemSelectionModel::ClearAndSelect);
        w.findChild<QAction *>(QStringLiteral("copyAction"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Start\tCalls\n08:00\t12,5\n"));
    }

    void savedForecastReadsBackAsTheGrid() {
        QTemporaryDir dir;
        PlannerWindow w;
        QVERIFY(w.openForecast(WriteFile(dir, "day.csv", kDayWithPatience)));
        WaitForPlan(w);
        const std::string first = plan::PlanCsv(w.currentPlan()->plan);
        const QString copy = dir.filePath(QStringLiteral("copy.csv"));
        QVERIFY(w.saveForecast(copy));
        QVERIFY(!w.saveForecast(dir.filePath(QStringLiteral("no/such/folder/x.csv"))));
        PlannerWindow again;
        QVERIFY(again.openForecast(copy));
        WaitForPlan(again);
        QCOMPARE(GridText(again), GridText(w));
        // The source's name differs; the plan's rows do not.
        QCOMPARE(plan::PlanCsv(again.currentPlan()->plan), first);
    }

    void screenReaderFindsEveryNamedControl() {
        PlannerWindow w;
        w.show();
        QVERIFY(w.openForecast(QStringLiteral(KORVAN_EXAMPLES "/forecast-day.csv")));
        WaitForPlan(w);
        const char *const names[] = {
            "forecastTable",   "planTable",  "chartView",        "whatIfTable",    "goalKind",
            "slPercent",       "slSeconds",  "asaSeconds",       "maxOccupancy",   "patienceOn",
            "patienceSeconds", "maxAbandon", "shrinkagePercent", "fractionalStaff"};
        QStringList seen;
        for (const char *name : names) {
            QWidget *control = Child<QWidget>(w, name);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            QVERIFY(iface);
            const QString spoken = iface->text(QAccessible::Name);
            QVERIFY2(!spoken.isEmpty(), name);
            QVERIFY2(!seen.contains(spoken), name);
            seen << spoken;
        }
        QAccessibleInterface *chart =
            QAccessible::queryAccessibleInterface(Child<QWidget>(w, "chartView"));
        const plan::ChartDrawing &drawing = w.currentPlan()->drawing;
        QCOMPARE(chart->text(QAccessible::Name), QString::fromStdString(drawing.title));
        QCOMPARE(chart->text(QAccessible::Description),
                 QString::fromStdString(drawing.description));
    }

    void clickOnTheChartPicksTheInterval() {
        PlannerWindow w;
        w.resize(1200, 800);
        w.show();
        QVERIFY(w.openForecast(QStringLiteral(KORVAN_EXAMPLES "/forecast-day.csv")));
        WaitForPlan(w);
        auto *chart = Child<planwin::ChartView>(w, "chartView");
        const plan::ChartPlotArea &plot = w.currentPlan()->drawing.plot;
        // The middle of the fifth interval's slot, in the widget's coordinates.
        const double slot = (plot.right - plot.left) / static_cast<double>(plot.slotCount);
        const double scale = std::min(chart->width() / w.currentPlan()->drawing.width,
                                      chart->height() / w.currentPlan()->drawing.height);
        const double left = (chart->width() - w.currentPlan()->drawing.width * scale) / 2;
        const double top = (chart->height() - w.currentPlan()->drawing.height * scale) / 2;
        const QPoint at(static_cast<int>(left + (plot.left + slot * 4.5) * scale),
                        static_cast<int>(top + (plot.top + plot.bottom) / 2 * scale));
        QTest::mouseClick(chart, Qt::LeftButton, {}, at);
        QCOMPARE(chart->markedInterval(), 4);
        QCOMPARE(Child<QTableView>(w, "planTable")->currentIndex().row(), 4);
        const QString start =
            QString::fromStdString(w.currentPlan()->plan.intervals[4].inputs.start.str());
        QCOMPARE(Child<QTableView>(w, "whatIfTable")->accessibleName(), "What-if for " + start);
        // The arrow keys walk on from there.
        QTest::keyClick(chart, Qt::Key_Right);
        QCOMPARE(chart->markedInterval(), 5);
    }

    void goalsAreRememberedByTheNextWindow() {
        {
            PlannerWindow w;
            Child<QComboBox>(w, "goalKind")->setCurrentIndex(1);
            SetGoalText(w, "asaSeconds", "35.5");
            Child<QCheckBox>(w, "fractionalStaff")->setChecked(true);
            w.close();
        }
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        PlannerWindow next;
        QCOMPARE(Child<QComboBox>(next, "goalKind")->currentIndex(), 1);
        QCOMPARE(Child<QLineEdit>(next, "asaSeconds")->text(), QStringLiteral("35,5"));
        QVERIFY(Child<QCheckBox>(next, "fractionalStaff")->isChecked());
    }
};

QTEST_MAIN(PlannerWindowTest)
#include "tst_plannerwindow.moc"
