// SPDX-License-Identifier: MIT
// The planner's staffing against the Agents page itself: the same interval typed into the
// real window gives the same workload and staff as the planner's row for it.
#include "application.h"
#include "pagedriver.h"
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
    QTest::newRow("no calls") << 0 << 30 << 0 << 180 << 80.0 << 20.0;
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
    const plan::IntervalPlan planned =
        plan::PlanInterval(static_cast<float>(calls), aht, minutes, options);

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

QTEST_MAIN(tst_plan_agents_page)
#include "tst_plan_agents_page.moc"
