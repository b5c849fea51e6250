// SPDX-License-Identifier: MIT
// The Agents page through the real window: the six calculations with known answers, the
// relabelling per choice, the percent field's cap and limit, and the edges of the inputs.
#include "application.h"
#include "pagedriver.h"
#include "trf1/trf1.h"

#include <QLabel>

using namespace drive;

namespace {

// Types the known values of one calculation; an empty text leaves the field as it is.
void typeKnown(const QString &minutes, const QString &calls, const QString &aht,
               const QString &percent, const QString &extra) {
    const std::pair<const char *, QString> values[] = {{"edagtminutes", minutes},
                                                       {"edagtcalls", calls},
                                                       {"edagtseconds", aht},
                                                       {"edagtpercent", percent},
                                                       {"edagtextra", extra}};
    // Only a null QString skips its field. The "" cells of the data tables arrive as empty but
    // non-null strings, so they still go to type().
    for (const auto &[name, text] : values)
        if (!text.isNull()) type(name, text);
}

} // namespace

// Drives the page from outside: pick a calculation (0 to 5), type the entries, press Enter or
// click, then read the two result fields. Qt Test runs init() and cleanup() around each data row
// as well as each plain test, so entries and choice do not carry over from one row to the next.
class tst_agents : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void calculations_data();
    void calculations();
    void relabelsPerChoice_data();
    void relabelsPerChoice();
    void changeOfChoiceClearsResultsKeepsEntries();
    void percentCappedOnRefresh();
    void answerTimeRangeOnlyInChoiceThree();
    void enterReadsTypedValueClickReadsTidiedValue_data();
    void enterReadsTypedValueClickReadsTidiedValue();
    void emptyAndZeroInputs_data();
    void emptyAndZeroInputs();
    void zeroStaffCountsAsOneAgent();
    void tabOrder();
};

// The meaning of "extra" follows the choice: seconds in 0 and 1, staff in 2 to 5. "percent" is a
// service level in choice 0 and an answer time in seconds in choice 3; the other rows pass a null
// text and leave that field alone.
void tst_agents::calculations_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<double>("bottom");

    // 100 calls in 30 minutes at 180 seconds: 200 calls per hour, 10 Erlangs.
    QTest::newRow("staff for 80% in 20 s") << 0 << "80"
                                           << "20" << 14.0;
    // The rows bear each other out: 13 staff give an ASA of 17.1162 s, within the 20 s asked for
    // here, but a service level of only 79.5595 %, which is why the 80 % row needs 14.
    QTest::newRow("staff for an ASA of 20 s") << 1 << QString() << "20" << 13.0;
    QTest::newRow("ASA with 13 staff") << 2 << QString() << "13" << 17.1162;
    QTest::newRow("service level in 20 s with 13 staff") << 3 << "20"
                                                         << "13" << 79.5595;
    // With 13 staff for 10 Erlangs, 3 agents are spare: 28.527 % delayed times 180 / 3 seconds
    // gives the ASA of 17.1162 above.
    QTest::newRow("calls delayed with 13 staff") << 4 << QString() << "13" << 28.527;
    // 10 Erlangs over 13 agents: 10 / 13 = 76.9231 %.
    QTest::newRow("utilisation with 13 staff") << 5 << QString() << "13" << 76.9231;
}

void tst_agents::calculations() {
    QFETCH(int, choice);
    QFETCH(QString, percent);
    QFETCH(QString, extra);
    QFETCH(double, bottom);

    // The choice comes before the entries, because a change of choice sets the results to 0, may
    // cap the percent field and decides what the last two fields mean.
    pick("cbagtcalclist", choice);
    typeKnown("30", "100", "180", percent, extra);
    pressEnter();

    // 200 calls per hour times 180 seconds over 3600 is 10 Erlangs. The text is compared whole, so
    // a padded "10.000" would fail.
    QCOMPARE(shown("edagtresulttop"), QStringLiteral("10"));
    // Three decimals shown: the value read back lies within half a thousandth of the answer.
    QVERIFY2(qAbs(field("edagtresultbottom")->RealValue() - bottom) <= 0.0006,
             qPrintable(shown("edagtresultbottom")));
    // The calculation shows an hourglass while it runs; the arrow has to be back once the results
    // stand.
    QCOMPARE(Form1->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(QApplication::focusWidget(), field("edagtminutes"));
}

void tst_agents::relabelsPerChoice_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<QString>("bottomUnit");
    QTest::addColumn<QString>("row3"); // empty: row 3 hidden
    QTest::addColumn<QString>("row3Unit");
    QTest::addColumn<QString>("row4");
    QTest::addColumn<QString>("row4Unit");

    QTest::newRow("0 staff, service level") << 0 << "Staff"
                                            << "FTE(s)"
                                            << "Service Level"
                                            << "Percent"
                                            << "Response Time"
                                            << "Seconds";
    QTest::newRow("1 staff, average delay") << 1 << "Staff"
                                            << "FTE(s)"
                                            << ""
                                            << "Percent"
                                            << "Desired ASA"
                                            << "Seconds";
    QTest::newRow("2 ASA") << 2 << "ASA (Average Delay)"
                           << "Seconds"
                           << ""
                           << "Percent"
                           << "Staff"
                           << "FTE(s)";
    // Here the percent field holds the response time in seconds, which choice 0 keeps in row 4,
    // and row 4 takes the staff instead.
    QTest::newRow("3 service level") << 3 << "% of Calls Answered"
                                     << "Percent"
                                     << "Response Time"
                                     << "Seconds"
                                     << "Staff"
                                     << "FTE(s)";
    QTest::newRow("4 calls delayed") << 4 << "% Calls Delayed"
                                     << "Percent"
                                     << ""
                                     << "Percent"
                                     << "Staff"
                                     << "FTE(s)";
    QTest::newRow("5 utilisation") << 5 << "% Utilization"
                                   << "Percent"
                                   << ""
                                   << "Percent"
                                   << "Staff"
                                   << "FTE(s)";
}

void tst_agents::relabelsPerChoice() {
    QFETCH(int, choice);
    QFETCH(QString, bottom);
    QFETCH(QString, bottomUnit);
    QFETCH(QString, row3);
    QFETCH(QString, row3Unit);
    QFETCH(QString, row4);
    QFETCH(QString, row4Unit);

    // Start from another choice so that every row is a real change.
    pick("cbagtcalclist", choice == 5 ? 0 : 5);
    // Choice 5 hides row 3, so choices 0 and 3 have to bring it back rather than just leave it
    // visible. Choice 5 itself starts from 0, where the row is shown, and has to hide it.
    pick("cbagtcalclist", choice);

    const auto label = [](const char *name) { return named<QLabel>(name); };
    QCOMPARE(label("lbagtresulttop")->text(), QStringLiteral("Workload"));
    QCOMPARE(label("lbagtresulttoprt")->text(), QStringLiteral("Erlangs"));
    QCOMPARE(label("lbagtresultbottom")->text(), bottom);
    QCOMPARE(label("lbagtresultbottomrt")->text(), bottomUnit);
    const bool row3Shown = !row3.isEmpty();
    QCOMPARE(label("lbagtextra2")->isVisible(), row3Shown);
    QCOMPARE(field("edagtpercent")->isVisible(), row3Shown);
    QCOMPARE(label("lbagtpercent")->isVisible(), row3Shown);
    // The caption of a hidden row is not pinned down, only that of a visible one.
    if (row3Shown) QCOMPARE(label("lbagtextra2")->text(), row3);
    // The unit is compared even while the row is hidden: "Seconds" belongs to choice 3 alone, and
    // the other choices must read "Percent".
    QCOMPARE(label("lbagtpercent")->text(), row3Unit);
    QCOMPARE(label("lbagtextraleft")->text(), row4);
    QCOMPARE(label("lbagtextra")->text(), row4Unit);
    for (const char *name : {"edagtcalls", "edagtseconds", "edagtextra"})
        QVERIFY2(field(name)->isVisible(), name);
    for (const char *name : {"lbagtcalls", "lbagtseconds", "lbagtextraleft", "lbagtextra"})
        QVERIFY2(label(name)->isVisible(), name);
}

void tst_agents::changeOfChoiceClearsResultsKeepsEntries() {
    typeKnown("30", "100", "180", "80", "20");
    clickButton("agtbuttoncalc");
    // Proves that a result was there, so that the zeros below come from the change of choice and
    // not from a calculation that never ran.
    QCOMPARE(shown("edagtresulttop"), QStringLiteral("10"));

    pick("cbagtcalclist", 2);
    QCOMPARE(shown("edagtresulttop"), QStringLiteral("0"));
    QCOMPARE(shown("edagtresultbottom"), QStringLiteral("0"));
    QCOMPARE(field("edagtcalls")->IntValue(), 100);
    QCOMPARE(field("edagtseconds")->IntValue(), 180);
    QCOMPARE(field("edagtminutes")->IntValue(), 30);
    QCOMPARE(field("edagtextra")->RealValue(), 20.0);
    // Choice 2 hides the percent field, yet its entry must survive.
    QCOMPARE(field("edagtpercent")->RealValue(), 80.0);
}

void tst_agents::percentCappedOnRefresh() {
    // 99.95 lies within the limit of choice 0 and is used as typed ...
    typeKnown("30", "100", "180", "99.95", "20");
    pressEnter();
    // The target is divided in long double and only then narrowed to float. An expected value
    // rounded in another order could differ in its last bit.
    const float target = static_cast<float>(99.95L / 100);
    QCOMPARE(field("edagtresultbottom")->RealValue(),
             double(trf1::AgentsForServiceLevel(180, target, 20, 200)));
    // ... and the next refresh caps it at 99.9.
    pick("cbagtcalclist", 1);
    // Choice 1 hides the field, but the cap applies all the same. Cap and limit are two numbers:
    // 99.95 passes the limit of 99.99 and still comes down to 99.9.
    QCOMPARE(field("edagtpercent")->RealValue(), 99.9);
    QCOMPARE(field("edagtpercent")->RangeHigh(), 99.99);
}

void tst_agents::answerTimeRangeOnlyInChoiceThree() {
    pick("cbagtcalclist", 3);
    QCOMPARE(field("edagtpercent")->RangeHigh(), 9999.0);
    // 120 is a plausible answer time but lies above the 99.99 limit of the other choices, so it
    // shows which range is in force.
    type("edagtpercent", QStringLiteral("120"));
    type("edagtextra", QStringLiteral("13"));
    QCOMPARE(field("edagtpercent")->RealValue(), 120.0);

    pick("cbagtcalclist", 0);
    QCOMPARE(field("edagtpercent")->RangeHigh(), 99.99);
    // The 120 seconds left over from choice 3 are now read as a percentage and capped.
    QCOMPARE(field("edagtpercent")->RealValue(), 99.9);

    pick("cbagtcalclist", 3);
    QCOMPARE(field("edagtpercent")->RangeHigh(), 9999.0);
    // The cap is not undone: going back widens the range again, but the 120 typed earlier is gone.
    QCOMPARE(field("edagtpercent")->RealValue(), 99.9);
}

void tst_agents::enterReadsTypedValueClickReadsTidiedValue_data() {
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<float>("answerTime");
    // Two separators times two ways to start the calculation make four rows. 12.35 is 12.345
    // rounded to the two decimals the field keeps.
    for (const QChar sep : {QChar(u'.'), QChar(u',')}) {
        const char *const mark = sep == u'.' ? "point" : "comma";
        QTest::addRow("Enter keeps the focus: 12.345 as typed, decimal %s", mark)
            << sep << true << 12.345f;
        QTest::addRow("a click tidies the field first: 12.35, decimal %s", mark)
            << sep << false << 12.35f;
    }
}

void tst_agents::enterReadsTypedValueClickReadsTidiedValue() {
    QFETCH(QChar, sep);
    QFETCH(bool, byEnter);
    QFETCH(float, answerTime);

    // 10 Erlangs of 20-second calls: the service level moves by about 0.003 % between
    // 12.345 and 12.35 seconds, six times the rounding of the result field.
    QVERIFY(reopenWindow(sep));
    pick("cbagtcalclist", 3);
    typeKnown("60", "1800", "20", QString(), "13");
    // Typed last, so that the focus is still in this field when Enter is pressed. Typing another
    // field afterwards would tidy the value to 12.35 first, and the Enter rows would fail.
    type("edagtpercent", withSeparator(QStringLiteral("12.345"), sep));
    if (byEnter)
        pressEnter();
    else
        clickButton("agtbuttoncalc");

    const double expected =
        double(static_cast<long double>(trf1::ServiceLevel(20, 13, answerTime, 1800)) * 100);
    // The tolerance is half of the last decimal shown plus a little slack, far below the 0.003
    // that separates the two answer times, so reading the wrong one fails.
    QVERIFY2(qAbs(field("edagtresultbottom")->RealValue() - expected) <= 0.00051,
             qPrintable(shown("edagtresultbottom") + " != " + QString::number(expected, 'f', 6)));
    // Leaving the field after Calculate tidies it either way.
    QCOMPARE(shown("edagtpercent"), withSeparator(QStringLiteral("12.35"), sep));
    QCOMPARE(QApplication::focusWidget(), field("edagtminutes"));
}

void tst_agents::emptyAndZeroInputs_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("calls");
    QTest::addColumn<QString>("aht");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("workload");
    QTest::addColumn<QString>("bottom");

    // Without an interval there is no call rate: the workload is 0, and the staff answer stops at
    // one agent instead of 0.
    QTest::newRow("empty interval: no calls, one agent") << 1 << ""
                                                         << "100"
                                                         << "180"
                                                         << "20"
                                                         << "0"
                                                         << "1";
    QTest::newRow("zero calls: answered at once") << 3 << "30"
                                                  << "0"
                                                  << "180"
                                                  << "13"
                                                  << "0"
                                                  << "100";
    // 3600 calls of 1 second in an hour make 1 Erlang. With 13 agents the share of delayed calls
    // is so small that three decimals show it as 0.
    QTest::newRow("empty AHT counts as 1 second") << 4 << "60"
                                                  << "3600"
                                                  << ""
                                                  << "13"
                                                  << "1"
                                                  << "0";
    // 10 agents for 10 Erlangs already count as overloaded: with no spare agent the queue has no
    // finite average delay, and 999999 stands in for it.
    QTest::newRow("overloaded: ASA 999999") << 2 << "30"
                                            << "100"
                                            << "180"
                                            << "10"
                                            << "10"
                                            << "999999";
    QTest::newRow("no staff: overloaded too") << 2 << "30"
                                              << "100"
                                              << "180"
                                              << ""
                                              << "10"
                                              << "999999";
    // The count is held in single precision: 16777217 calls are used as 16777216.
    QTest::newRow("calls beyond single precision") << 5 << "60"
                                                   << "16777217"
                                                   << "3600"
                                                   << ""
                                                   << "16777216"
                                                   << "100";
}

void tst_agents::emptyAndZeroInputs() {
    QFETCH(int, choice);
    QFETCH(QString, minutes);
    QFETCH(QString, calls);
    QFETCH(QString, aht);
    QFETCH(QString, extra);
    QFETCH(QString, workload);
    QFETCH(QString, bottom);

    pick("cbagtcalclist", choice);
    // No row types the percent field. The zero-calls row of choice 3 therefore expects 100
    // whatever answer time the field holds.
    typeKnown(minutes, calls, aht, QString(), extra);
    pressEnter();
    QCOMPARE(shown("edagtresulttop"), workload);
    QCOMPARE(shown("edagtresultbottom"), bottom);
}

void tst_agents::zeroStaffCountsAsOneAgent() {
    pick("cbagtcalclist", 5);
    // 1800 calls of 1 second in an hour are 0.5 Erlangs, half of one agent's time, so the result
    // stays clear of the 100 % ceiling, where different staff counts would look alike.
    typeKnown("60", "1800", "1", QString(), "1");
    pressEnter();
    const QString withOne = shown("edagtresultbottom");
    // Without this check, two results of 0 would match and prove nothing.
    QVERIFY(field("edagtresultbottom")->RealValue() > 0);
    // Calls type() directly, since typeKnown() would skip a null text and leave the 1 in place.
    type("edagtextra", QString());
    pressEnter();
    QCOMPARE(shown("edagtresultbottom"), withOne);
}

void tst_agents::tabOrder() {
    const QStringList chain{"cbagtcalclist", "edagtminutes", "edagtcalls",   "edagtseconds",
                            "edagtpercent",  "edagtextra",   "agtbuttoncalc"};
    // The walk includes its starting control: 6 steps give the 7 names of the chain, and 5 steps
    // give 6 once the percent field is hidden.
    QCOMPARE(tabWalk("cbagtcalclist", 6), chain);
    // The hidden percent field is skipped.
    pick("cbagtcalclist", 4);
    QStringList without = chain;
    without.removeAll(QStringLiteral("edagtpercent"));
    QCOMPARE(tabWalk("cbagtcalclist", 5), without);
}

QTEST_MAIN(tst_agents)
#include "tst_agents.moc"
