// SPDX-License-Identifier: MIT
// The planner against the window itself: the same interval typed into the Agents page gives
// the same workload and staff as the planner's row for it, and the planner's report shows a
// number exactly as the window's result fields do.
#include "application.h"
#include "pagedriver.h"
#include "plan/report.h"
#include "plan/staffing.h"

using namespace drive;

class tst_plan_agents_page : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void sameStaffAsThePage_data();
    void sameStaffAsThePage();
    void reportShowsWhatTheFieldsShow_data();
    void reportShowsWhatTheFieldsShow();
};

void tst_plan_agents_page::sameStaffAsThePage_data() {
    QTest::addColumn<int>("choice"); // 0: service level, 1: ASA
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("aht");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("seconds");

    QTest::newRow("reference 80/20") << 0 << 30 << 100 << 180 << 80.0 << 20.0;
    QTest::newRow("quarter hour peak 90/15") << 0 << 15 << 512 << 243 << 90.0 << 15.0;
    QTest::newRow("seven-minute interval") << 0 << 7 << 23 << 301 << 80.0 << 20.0;
    QTest::newRow("zero AHT counts as one second") << 0 << 60 << 3600 << 0 << 80.0 << 20.0;
    // No calls: the page shows one agent, the planner none (an empty interval needs no one).
    QTest::newRow("ASA 20") << 1 << 30 << 100 << 180 << 0.0 << 20.0;
    QTest::newRow("ASA 45 hour") << 1 << 60 << 1234 << 412 << 0.0 << 45.0;
}

void tst_plan_agents_page::sameStaffAsThePage() {
    QFETCH(int, choice);
    QFETCH(int, minutes);
    QFETCH(int, calls);
    QFETCH(int, aht);
    QFETCH(double, percent);
    QFETCH(double, seconds);

    plan::PlanOptions options;
    options.goal = choice == 0 ? plan::Goal::ServiceLevel : plan::Goal::Asa;
    options.serviceLevelPercent = percent;
    options.answerSeconds = seconds;
    options.asaSeconds = seconds;
    const plan::IntervalResult planned =
        plan::PlanInterval(
            {.calls = static_cast<float>(calls), .ahtSeconds = aht, .minutes = minutes}, options)
            .result;

    pick("cbagtcalclist", choice);
    type("edagtminutes", QString::number(minutes));
    type("edagtcalls", QString::number(calls));
    type("edagtseconds", QString::number(aht));
    if (choice == 0) type("edagtpercent", QString::number(percent));
    type("edagtextra", QString::number(seconds));
    pressEnter();

    // The field shows the workload rounded to its decimals: within half of the last one.
    const double shownWorkload = field("edagtresulttop")->RealValue();
    QVERIFY2(qAbs(shownWorkload - planned.workloadErlangs) <= 0.0005 + 1e-12,
             qPrintable(QStringLiteral("page %1, planner %2")
                            .arg(shownWorkload, 0, 'g', 17)
                            .arg(planned.workloadErlangs, 0, 'g', 17)));
    QCOMPARE(field("edagtresultbottom")->RealValue(), static_cast<double>(planned.agentsRequired));
    QVERIFY(planned.agentsRequired > 0);
}

void tst_plan_agents_page::reportShowsWhatTheFieldsShow_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("twoDecimals");
    QTest::addColumn<QString>("threeDecimals");
    // Once the planner showed 1.52E+13 and 0 for the first two.
    QTest::newRow("nineteen digits cut") << 15163957088893.988 << "1.51E+13"
                                         << "1.516E+13";
    QTest::newRow("small negative") << -0.001 << "-0"
                                    << "-0.001";
    QTest::newRow("exact half") << 0.125 << "0.13"
                                << "0.125";
    QTest::newRow("just below a half") << 2.675 << "2.67"
                                       << "2.675";
    QTest::newRow("carry") << 99.99951 << "100"
                           << "100";
    QTest::newRow("exponent form") << 1234567890123.5 << "1.23E+12"
                                   << "1.235E+12";
    QTest::newRow("negative exponent form") << -12345678901.123 << "-1.23E+10"
                                            << "-1.234E+10";
    QTest::newRow("shrinkage total") << 22.5 << "22.5"
                                     << "22.5";
}

// The planner's files take '.' whatever the locale; so does the window here (openWindow).
void tst_plan_agents_page::reportShowsWhatTheFieldsShow() {
    QFETCH(double, value);
    QFETCH(QString, twoDecimals);
    QFETCH(QString, threeDecimals);

    ValueField *const threePlaces = field("edagtresulttop");
    ValueField *const twoPlaces = field("slbp_shrinkage");
    QCOMPARE(threePlaces->DecimalPlaces(), 3);
    QCOMPARE(twoPlaces->DecimalPlaces(), 2);
    threePlaces->setRealValue(value);
    twoPlaces->setRealValue(value);
    QCOMPARE(threePlaces->text(), threeDecimals);
    QCOMPARE(twoPlaces->text(), twoDecimals);

    // The report's table shows the workload with three decimals and the agent-hours of its
    // totals with two, as the fields do; its CSV carries the workload in full.
    plan::Plan planned;
    planned.intervalMinutes = 30;
    planned.intervals.push_back({});
    planned.intervals[0].inputs = {"08:00", 480, 100, 180, 30, {}, 2};
    planned.intervals[0].result.workloadErlangs = value;
    planned.totals.agentHoursRequired = value;
    const QStringList lines =
        QString::fromStdString(plan::PlanCsv(planned)).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QString full = lines[1].split(u',').value(3);
    QVERIFY2(qAbs(full.toDouble() - value) <= 0.0005, qPrintable(full));
    const std::vector<plan::PlanRow> rows = plan::PlanTableRows(planned);
    QCOMPARE(rows.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(rows[0][3]), threePlaces->text());
    const QStringList summary = QString::fromStdString(plan::PlanSummary(planned))
                                    .split(u'\n', Qt::SkipEmptyParts)
                                    .filter(QStringLiteral("Agents required"));
    QCOMPARE(summary.size(), 1);
    QCOMPARE(summary[0].simplified().split(u' ').value(2), twoPlaces->text());
}

QTEST_MAIN(tst_plan_agents_page)
#include "tst_plan_agents_page.moc"
