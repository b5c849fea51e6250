// SPDX-License-Identifier: MIT
// The Trunks page through the real window: the four calculations with known answers, the
// relabelling and hiding per radio button, and the edges of the inputs.
#include "application.h"
#include "pagedriver.h"

#include <QLabel>

using namespace drive;

namespace {

// Each case selects a radio button, types the known values, starts the calculation and compares
// the workload in the top result field and the answer in the bottom one. Data rows name a button
// by its index in this array, so its order must match the choice numbers: 2 is blockage, for
// example. A choice hides the field it solves for and typing skips hidden fields, so the selection
// has to come before the entries. init and cleanup give each data row its own window.
const char *const buttons[] = {"rbTrkOffered", "rbTrkHold", "rbtrkblockage", "rbTrkNumTrunks"};

// Values for the known fields; null texts and fields hidden by the choice are left alone.
struct Known {
    // A {} in a data row makes a null text, which leaves the field as it is; "" is empty but not
    // null, and clears the field.
    QString minutes, retries, calls, seconds, percent, trunks;
};

void typeKnown(const Known &k) {
    const std::pair<const char *, QString> values[] = {
        {"edTrkMinutes", k.minutes}, {"edTrkRetries", k.retries}, {"edTrkCalls", k.calls},
        {"edTrkSeconds", k.seconds}, {"edTrkPercent", k.percent}, {"edTrkTrunks", k.trunks}};
    for (const auto &[name, text] : values)
        if (!text.isNull() && field(name)->isVisible()) type(name, text);
}

} // namespace

// Makes Known a meta type, so that a row can carry all its inputs in one column. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Known)

class tst_trunks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    void init() {
        QVERIFY(openWindow());
        showPage(0);
        QCOMPARE(Form1->OvcNotebook1->currentWidget(), Form1->Page1);
    }
    void cleanup() { closeWindow(); }

    void calculations_data();
    void calculations();
    void relabelsAndHidesPerChoice_data();
    void relabelsAndHidesPerChoice();
    void selectionClearsResultsKeepsEntries();
    void zeroInterval_data();
    void zeroInterval();
    void tabOrderEndsAtSelectedButton();
};

void tst_trunks::calculations_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<Known>("known");
    QTest::addColumn<QString>("top");
    QTest::addColumn<double>("bottom");

    // 10 trunks carry 4.4611 Erlangs at 1 % blocking.
    QTest::newRow("calls offered in an hour")
        << 0 << Known{"60", {}, {}, "180", "1", "10"} << "4" << 89.0;
    // 4.4611 x 0.5 = 2.23 Erlangs, shown as 2. The calls come from 2.23: 2.23 x 3600 / 180 = 44.6,
    // so 45; the shown 2 would give 40.
    QTest::newRow("calls offered in half an hour: from the unrounded workload")
        << 0 << Known{"30", {}, {}, "180", "1", "10"} << "2" << 45.0;
    // 4.4611 x 3600 / 100 calls = 160.6 seconds, so 161.
    QTest::newRow("hold time") << 1 << Known{"60", {}, "100", {}, "1", "10"} << "4" << 161.0;
    // 990 trunks carry exactly 961 Erlangs at 1 %: half an hour is 480.5, an hour and a half
    // 1441.5, and 16-second calls make the counts halves too. Halves go to the even neighbour.
    QTest::newRow("calls offered: a half rounds down to even")
        << 0 << Known{"30", {}, {}, "16", "1", "990"} << "480" << 108112.0;
    // 1441.5 x 3600 / 16 = 324337.5, which goes up to the even 324338.
    QTest::newRow("calls offered: a half rounds up to even")
        << 0 << Known{"90", {}, {}, "16", "1", "990"} << "1442" << 324338.0;
    // Calls and seconds change places: 480.5 x 3600 / 16 = 108112.5, which goes down to 108112.
    QTest::newRow("hold time: a half rounds to even")
        << 1 << Known{"30", {}, "16", {}, "1", "990"} << "480" << 108112.0;
    // 100 calls of 180 seconds in an hour: 5 Erlangs; in half an hour: 10 Erlangs.
    QTest::newRow("blockage with half the callers retrying")
        << 2 << Known{"60", "50", "100", "180", {}, "10"} << "5" << 2.6744;
    // The empty text clears the retries, which then count as 0 %.
    QTest::newRow("blockage without retries is plain Erlang B")
        << 2 << Known{"60", "", "100", "180", {}, "10"} << "5" << 1.83846;
    QTest::newRow("blockage at 10 Erlangs on 18 trunks")
        << 2 << Known{"30", "50", "100", "180", {}, "18"} << "10" << 1.10015;
    // At 10 Erlangs, Erlang B gives about 1.29 % blocking on 17 trunks and 0.71 % on 18, so 18 is
    // the first number to meet the target.
    QTest::newRow("trunks for 1 % at 10 Erlangs")
        << 3 << Known{"30", {}, "100", "180", "1", {}} << "10" << 18.0;
    // Empty divisors and counts: the guarded result is 0, the other one is still shown.
    QTest::newRow("calls offered without seconds per call")
        << 0 << Known{"60", {}, {}, "", "1", "10"} << "4" << 0.0;
    QTest::newRow("hold time without calls")
        << 1 << Known{"60", {}, "", {}, "1", "10"} << "4" << 0.0;
    // No trunks carry no load, so both results are 0.
    QTest::newRow("calls offered without trunks")
        << 0 << Known{"60", {}, {}, "180", "1", ""} << "0" << 0.0;
    // No number of trunks can bring blocking below 0, so the answer is 0 while the workload is
    // still shown.
    QTest::newRow("trunks for a negative blocking target")
        << 3 << Known{"30", {}, "100", "180", "-1", {}} << "10" << 0.0;
    // The largest load the fields allow: far beyond the model, which answers 0 at once.
    QTest::newRow("trunks for a load beyond the model")
        << 3 << Known{"1", {}, "99999999", "99999", "1", {}} << "166664994816" << 0.0;
}

void tst_trunks::calculations() {
    QFETCH(int, choice);
    QFETCH(Known, known);
    QFETCH(QString, top);
    QFETCH(double, bottom);

    select(buttons[choice]);
    typeKnown(known);
    pressEnter();

    // Compared as text, which also fixes the precision of very large loads: 99999999 x 99999 / 60
    // is 166664998333.35, and the last row expects 166664994816, the nearest single-precision
    // number.
    QCOMPARE(shown("edTRKResultTop"), top);
    // The margin is absolute: for counts it amounts to equality, while a blockage of 1.839 still
    // matches 1.83846. A failure prints the text shown.
    QVERIFY2(qAbs(field("edTrkResultBottom")->RealValue() - bottom) <= 0.0006,
             qPrintable(shown("edTrkResultBottom")));
    QCOMPARE(Form1->cursor().shape(), Qt::ArrowCursor);
    // The last entry was typed in another field, so the calculation itself must have moved the
    // focus back to the minutes.
    QCOMPARE(QApplication::focusWidget(), field("edTrkMinutes"));
}

void tst_trunks::relabelsAndHidesPerChoice_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<QString>("bottomUnit");
    // Shown flags: calls, seconds, percent, trunks, retries.
    QTest::addColumn<QList<bool>>("shownFields");

    QTest::newRow("calls offered") << 0 << "Calls Offered"
                                   << "Calls" << QList<bool>{false, true, true, true, false};
    QTest::newRow("trunk hold time") << 1 << "Hold Time"
                                     << "Seconds" << QList<bool>{true, false, true, true, false};
    QTest::newRow("blockage probability")
        << 2 << "Blockage"
        << "Percent" << QList<bool>{true, true, false, true, true};
    QTest::newRow("number of trunks") << 3 << "Number of Trunks"
                                      << "Trunks" << QList<bool>{true, true, true, false, false};
}

void tst_trunks::relabelsAndHidesPerChoice() {
    QFETCH(int, choice);
    QFETCH(QString, bottom);
    QFETCH(QString, bottomUnit);
    QFETCH(QList<bool>, shownFields);

    // Another button goes first, so that the tested choice is a real change even for blockage,
    // which is already selected when the window opens.
    select(buttons[choice == 0 ? 3 : 0]);
    select(buttons[choice]);
    QVERIFY(named<QRadioButton>(buttons[choice])->isChecked());

    const auto label = [](const char *name) { return named<QLabel>(name); };
    QCOMPARE(label("lbtrkresulttop")->text(), QStringLiteral("Workload"));
    QCOMPARE(label("lbtrkresulttoprt")->text(), QStringLiteral("Erlangs"));
    QCOMPARE(label("lbtrkresultbottom")->text(), bottom);
    QCOMPARE(label("lbtrkresultbottomrt")->text(), bottomUnit);

    // In the order of the shownFields flags; each field must appear and vanish together with its
    // label.
    const std::pair<const char *, const char *> pairs[] = {{"edTrkCalls", "lbtrkcalls"},
                                                           {"edTrkSeconds", "lbtrkseconds"},
                                                           {"edTrkPercent", "lbtrkpercent"},
                                                           {"edTrkTrunks", "lbtrktrunks"},
                                                           {"edTrkRetries", "lbtrkKnownBottom"}};
    for (int i = 0; i < 5; ++i) {
        QVERIFY2(field(pairs[i].first)->isVisible() == shownFields[i], pairs[i].first);
        QVERIFY2(label(pairs[i].second)->isVisible() == shownFields[i], pairs[i].second);
    }
    // The retries have a second label, to the right of the field, which must follow the same flag.
    QCOMPARE(label("lbtrkKnownBottomrt")->isVisible(), shownFields[4]);
    QVERIFY(field("edTrkMinutes")->isVisible());
}

void tst_trunks::selectionClearsResultsKeepsEntries() {
    // The window opens on blockage, so every field given here is visible and gets typed.
    typeKnown(Known{"30", "50", "100", "180", {}, "18"});
    clickButton("btnCalc");
    QCOMPARE(shown("edTRKResultTop"), QStringLiteral("10"));
    // The result must be above 0 here, or the zero expected after the selection would prove
    // nothing.
    QVERIFY(field("edTrkResultBottom")->RealValue() > 0);

    select("rbTrkNumTrunks");
    QCOMPARE(shown("edTRKResultTop"), QStringLiteral("0"));
    QCOMPARE(shown("edTrkResultBottom"), QStringLiteral("0"));
    QCOMPARE(field("edTrkMinutes")->IntValue(), 30);
    QCOMPARE(field("edTrkCalls")->IntValue(), 100);
    QCOMPARE(field("edTrkSeconds")->IntValue(), 180);
    // This choice solves for the trunks and hides their field, yet the 18 is still there.
    QCOMPARE(field("edTrkTrunks")->IntValue(), 18);
    // A hidden field keeps its value too.
    QCOMPARE(field("edTrkRetries")->RealValue(), 50.0);
}

void tst_trunks::zeroInterval_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("bottom");
    QTest::newRow("calls offered") << 0 << "0";
    QTest::newRow("trunk hold time") << 1 << "0";
    QTest::newRow("blockage probability") << 2 << "0";
    // The workload is 0, but the answer is never below one trunk here, unlike the 0 for a target
    // that cannot be met.
    QTest::newRow("number of trunks: one trunk for no traffic") << 3 << "1";
}

void tst_trunks::zeroInterval() {
    QFETCH(int, choice);
    QFETCH(QString, bottom);

    select(buttons[choice]);
    // The minutes are cleared and every other value is given, so a 0 can come only from the empty
    // interval. For the last two choices the interval is the divisor of the workload.
    typeKnown(Known{"", "50", "100", "180", "1", "10"});
    clickButton("btnCalc");
    QCOMPARE(shown("edTRKResultTop"), QStringLiteral("0"));
    QCOMPARE(shown("edTrkResultBottom"), bottom);
    QCOMPARE(QApplication::focusWidget(), field("edTrkMinutes"));
}

void tst_trunks::tabOrderEndsAtSelectedButton() {
    // Six steps return seven names. The percentage is missing because blockage hides it, and the
    // radio buttons are one stop, at the selected button.
    QCOMPARE(tabWalk("edTrkMinutes", 6),
             (QStringList{"edTrkMinutes", "edTrkRetries", "edTrkCalls", "edTrkSeconds",
                          "edTrkTrunks", "btnCalc", "rbtrkblockage"}));
    select("rbTrkOffered");
    // Retries and calls are now hidden and the percentage is back, so the walk is one step
    // shorter.
    QCOMPARE(tabWalk("edTrkMinutes", 5),
             (QStringList{"edTrkMinutes", "edTrkSeconds", "edTrkPercent", "edTrkTrunks", "btnCalc",
                          "rbTrkOffered"}));
}

QTEST_MAIN(tst_trunks)
#include "tst_trunks.moc"
