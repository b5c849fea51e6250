// SPDX-License-Identifier: MIT
// The Shrinkage page through the real window: the start-up results, each rate unit, the
// total of the shown percentages, and what Enter and a click on Calculate read.
#include "application.h"
#include "pagedriver.h"

#include <cfenv>

using namespace drive;

namespace {

// Types into the page's fields, starts the calculation with Enter, Alt+C or the button, and
// compares the texts then shown. QTest runs init and cleanup around each test and each data row,
// so no entry carries over from one case to the next. Tests that need a given decimal separator
// replace init's window with one opened for that separator. The expected texts are written with a
// decimal point and converted where a case runs with a comma.
const char *const amounts[] = {"sed_breaks",   "sed_illness",  "sed_holidays", "sed_vacation",
                               "sed_meetings", "sed_training", "sed_nonprod",  "sed_other"};
// Parallel to amounts: the same index is the same row of the page, and the tests rely on that
// order.
const char *const percents[] = {"slbp_breaks",   "slbp_illness",  "slbp_holidays", "slbp_vacation",
                                "slbp_meetings", "slbp_training", "slbp_nonprod",  "slbp_other"};

// A fresh window with that separator, on the Shrinkage page.
bool reopenOnPage(QChar separator) {
    // The page can be chosen only once the new window is there, so a failed reopening returns
    // first and the caller's QVERIFY reports it.
    if (!reopenWindow(separator)) return false;
    showPage(2);
    return true;
}

// Empties every amount, so that only the events a test types count.
void clearAmounts() {
    // The start-up amounts would otherwise add their own percentages to the total.
    for (const char *name : amounts)
        type(name, QString());
}

} // namespace

class tst_shrinkage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    void init() {
        QVERIFY(openWindow());
        showPage(2);
        // Pages count from 0 while their names count from 1, so index 2 must be Page3.
        QCOMPARE(Form1->OvcNotebook1->currentWidget(), Form1->Page3);
    }
    void cleanup() { closeWindow(); }

    void startUpResults_data();
    void startUpResults();
    void rateUnits_data();
    void rateUnits();
    void totalAddsShownPercentages();
    void changesWaitForCalculate();
    void enterReadsTypedValueClickReadsTidiedValue_data();
    void enterReadsTypedValueClickReadsTidiedValue();
    void noHourglassNoFocusMove();
    void arithmeticFaultGivesZeroAndLeavesNoFlag();
    void tabOrderRowByRow();
};

void tst_shrinkage::startUpResults_data() {
    QTest::addColumn<QChar>("sep");
    QTest::newRow("decimal point") << QChar(u'.');
    QTest::newRow("decimal comma") << QChar(u',');
}

void tst_shrinkage::startUpResults() {
    QFETCH(QChar, sep);
    QVERIFY(reopenOnPage(sep));
    // In the order of percents. The eight add up to 22.50, which the total shows as 22.5, without
    // the trailing zero.
    const char *const expected[] = {"6.25", "1.15", "2.69", "3.85", "1.15", "1.15", "3.13", "3.13"};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(shown(percents[i]), withSeparator(QString::fromLatin1(expected[i]), sep));
    QCOMPARE(shown("sed_ftehours"), QStringLiteral("40"));
    // A year is 52 weeks: 40 x 52 = 2080 hours.
    QCOMPARE(shown("sed_ftehoursyr"), QStringLiteral("2080"));
    QCOMPARE(shown("slbp_shrinkage"), withSeparator(QStringLiteral("22.5"), sep));
}

void tst_shrinkage::rateUnits_data() {
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("week");
    QTest::addColumn<QString>("percent");
    // Rows with a separator in them run a second time with a decimal comma.
    const auto row = [](const char *name, int unit, const QString &amount, const QString &week,
                        const QString &percent) {
        QTest::newRow(name) << QChar(u'.') << unit << amount << week << percent;
        // One separator in any of the three texts is enough: 30, 40 and 6.25 run again as 6,25,
        // while 4, 40 and 10 run only once.
        if (!(amount + week + percent).contains(u'.')) return;
        const QChar comma = u',';
        QTest::addRow("%s, decimal comma", name)
            << comma << unit << withSeparator(amount, comma) << withSeparator(week, comma)
            << withSeparator(percent, comma);
    };
    // The day is fixed at 8 hours, or 480 minutes: 30 / 480 = 6.25 %. The week hours play no part,
    // as the next two rows show.
    row("minutes per 8 h day at 40 h", 0, "30", "40", "6.25");
    row("minutes per 8 h day ignore 37.5 h", 0, "30", "37.5", "6.25");
    row("minutes per 8 h day ignore 0 h", 0, "30", "0", "6.25");
    // 15 / 480 = 3.125 %, shown as 3.13.
    row("half a hundredth rounds up", 0, "15", "40", "3.13");
    // 60 minutes of 40 x 60 = 2400 is 2.5 %.
    row("minutes per week", 1, "60", "40", "2.5");
    row("hours per week", 2, "4", "40", "10");
    // Twelve months against the year's hours: 2 x 12 / 2080 = 1.154 %, the same as 24 hours a
    // year.
    row("hours per month", 3, "2", "40", "1.15");
    row("hours per year", 4, "24", "40", "1.15");
    row("weeks per year at 40 h", 5, "2", "40", "3.85");
    // The week hours cancel out: 2 x 37.5 / (52 x 37.5) = 2 / 52, as at 40 hours.
    row("weeks per year at 37.5 h", 5, "2", "37.5", "3.85");
    row("no week hours: minutes per week give 0", 1, "60", "0", "0");
    // An empty week field counts as 0 hours, like a typed 0.
    row("no week hours: hours per year give 0", 4, "24", "", "0");
    row("no week hours: weeks per year give 0", 5, "2", "0", "0");
    row("negative amount keeps its sign", 2, "-4", "40", "-10");
    row("empty amount", 4, "", "40", "0");
}

void tst_shrinkage::rateUnits() {
    QFETCH(QChar, sep);
    QFETCH(int, unit);
    QFETCH(QString, amount);
    QFETCH(QString, week);
    QFETCH(QString, percent);

    QVERIFY(reopenOnPage(sep));
    clearAmounts();
    // Only the first row of the page gets an amount, so the total must equal its percentage and
    // the other seven must show 0.
    type("sed_breaks", amount);
    pick("scb_breaks", unit);
    type("sed_ftehours", week);
    clickButton("btncalcshrinkage");

    QCOMPARE(shown("slbp_breaks"), percent);
    QCOMPARE(shown("slbp_shrinkage"), percent);
    for (int i = 1; i < 8; ++i)
        QCOMPARE(shown(percents[i]), QStringLiteral("0"));
}

void tst_shrinkage::totalAddsShownPercentages() {
    // 1 hour a year at 40 hours a week is 0.048 %, shown as 0.05: three of them show 0.15.
    clearAmounts();
    for (const char *name : {"scb_breaks", "scb_illness", "scb_holidays"})
        pick(name, 4);
    for (const char *name : {"sed_breaks", "sed_illness", "sed_holidays"})
        type(name, QStringLiteral("1"));
    // Adding the unrounded values would give 0.144, shown as 0.14; 0.15 proves that the total is
    // made from the rounded ones.
    clickButton("btncalcshrinkage");
    QCOMPARE(shown("slbp_breaks"), QStringLiteral("0.05"));
    QCOMPARE(shown("slbp_shrinkage"), QStringLiteral("0.15"));
}

void tst_shrinkage::changesWaitForCalculate() {
    // Both changes would alter the results if they were read at once: 20 hours a week would make
    // 1040 a year.
    pick("scb_breaks", 2);
    type("sed_ftehours", QStringLiteral("20"));
    QCOMPARE(shown("slbp_breaks"), QStringLiteral("6.25"));
    QCOMPARE(shown("sed_ftehoursyr"), QStringLiteral("2080"));
    QCOMPARE(shown("slbp_shrinkage"), QStringLiteral("22.5"));
}

void tst_shrinkage::enterReadsTypedValueClickReadsTidiedValue_data() {
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("year");
    for (const QChar sep : {QChar(u'.'), QChar(u',')}) {
        const char *const mark = sep == u'.' ? "point" : "comma";
        QTest::addRow("Enter keeps the focus: 37.333 as typed, decimal %s", mark)
            << sep << true << withSeparator(QStringLiteral("1941.32"), sep);
        // 37.33 x 52 = 1941.16.
        QTest::addRow("a click tidies the field first: 37.33, decimal %s", mark)
            << sep << false << withSeparator(QStringLiteral("1941.16"), sep);
    }
}

void tst_shrinkage::enterReadsTypedValueClickReadsTidiedValue() {
    QFETCH(QChar, sep);
    QFETCH(bool, byEnter);
    QFETCH(QString, year);

    QVERIFY(reopenOnPage(sep));
    type("sed_ftehours", withSeparator(QStringLiteral("37.333"), sep));
    // Enter leaves the focus in the field, so its text is still unrounded when it is read. The
    // click takes the focus away first, and leaving the field rounds the text to two decimals.
    if (byEnter)
        pressEnter();
    else
        clickButton("btncalcshrinkage");
    QCOMPARE(shown("sed_ftehoursyr"), year);
}

void tst_shrinkage::noHourglassNoFocusMove() {
    // At start this row shows 3.13, so 30 and then 15 each have to change the result: neither
    // check can pass on a value left from before.
    type("sed_other", QStringLiteral("30"));
    pressEnter();
    QCOMPARE(shown("slbp_other"), QStringLiteral("6.25"));
    QCOMPARE(QApplication::focusWidget(), field("sed_other"));
    QCOMPARE(Form1->cursor().shape(), Qt::ArrowCursor);
    // Alt+C calculates too, and leaves the focus where it was.
    type("sed_other", QStringLiteral("15"));
    QTest::keyClick(field("sed_other"), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(shown("slbp_other"), QStringLiteral("3.13"));
    QCOMPARE(QApplication::focusWidget(), field("sed_other"));
}

void tst_shrinkage::arithmeticFaultGivesZeroAndLeavesNoFlag() {
    // The calls below pass only a unit and an amount. The week hours come from the page, so the
    // empty field has to be read by a calculation first.
    type("sed_ftehours", QString());
    clickButton("btncalcshrinkage");
    // Flags raised so far are dropped, so that the check further down sees only what the calls in
    // between leave behind.
    std::feclearexcept(FE_ALL_EXCEPT);
    // 0 / 0 hours a week, and a unit that does not exist.
    QCOMPARE(ShrinkagePercent(2, 0), 0.0);
    // 24 hours against a year of 0 hours: a division by zero rather than 0 / 0.
    QCOMPARE(ShrinkagePercent(4, 24), 0.0);
    QCOMPARE(ShrinkagePercent(6, 24), 0.0);
    QCOMPARE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
    // Minutes per day need no week hours, so this unit still works after the faults.
    QCOMPARE(ShrinkagePercent(0, 30), 6.25);
}

void tst_shrinkage::tabOrderRowByRow() {
    QStringList chain;
    for (const char *name : amounts) {
        chain << QString::fromLatin1(name);
        // Each amount is followed by the rate list of its own row, named alike but for the prefix.
        chain << QString::fromLatin1(name).replace(QStringLiteral("sed_"), QStringLiteral("scb_"));
    }
    chain << QStringLiteral("sed_ftehours") << QStringLiteral("btncalcshrinkage");
    // The walk returns the starting field as well, so 18 names take 17 steps.
    QCOMPARE(tabWalk("sed_breaks", int(chain.size()) - 1), chain);
}

QTEST_MAIN(tst_shrinkage)
#include "tst_shrinkage.moc"
