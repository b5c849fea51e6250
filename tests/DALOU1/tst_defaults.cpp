// SPDX-License-Identifier: MIT
// The window's first state and the activation refresh that follows an error box of a field.
#include "application.h"
#include "pagedriver.h"
#include "tilepanel.h"

#include <QLabel>
#include <QSignalSpy>

using namespace drive;

class tst_defaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    // The separator openWindow() pins, for the tests that make the window themselves.
    void init() { valuetext::setDecimalSeparator(QChar(u'.')); }
    void cleanup() { closeWindow(); }

    void createdStateBeforeShow();
    void firstActivation();
    void rateListsHoldTheirOwnUnits();
    void errorBoxRefreshesOnce_data();
    void errorBoxRefreshesOnce();
};

void tst_defaults::createdStateBeforeShow() {
    auto *const form = new TForm1;
    QCOMPARE(Form1, form);
    QVERIFY(!form->isVisible());
    QCOMPARE(form->OvcNotebook1->currentIndex(), 1);
    QCOMPARE(form->edTrkRetries->RealValue(), 0.0);
    QCOMPARE(form->edTrkMinutes->IntValue(), 60);
    QCOMPARE(form->edagtminutes->IntValue(), 60);
    QCOMPARE(form->cbagtcalclist->ItemIndex(), 0);
    QVERIFY(form->rbtrkblockage->isChecked());

    const QPixmap &tile = form->bmpPanel2->Bitmap();
    QVERIFY(!tile.isNull());
    for (TilePanel *const panel : {form->bmpPanel3, form->bmpPanel4})
        QCOMPARE(panel->Bitmap().toImage(), tile.toImage());

    const std::pair<const char *, double> amounts[] = {
        {"sed_breaks", 30},       {"sed_illness", 24},     {"sed_holidays", 56},
        {"sed_vacation", 2},      {"sed_meetings", 2},     {"sed_training", 2},
        {"sed_nonprod", 15},      {"sed_other", 15},       {"sed_ftehours", 40},
        {"sed_ftehoursyr", 2080}, {"slbp_shrinkage", 22.5}};
    for (const auto &[name, value] : amounts)
        QVERIFY2(field(name)->RealValue() == value, name);
}

void tst_defaults::firstActivation() {
    auto *const form = new TForm1;
    QSignalSpy activated(form, &TForm1::formActivated);
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QVERIFY(activated.count() >= 1);

    QCOMPARE(form->OvcNotebook1->currentWidget(), form->Page2);
    QCOMPARE(QApplication::focusWidget(), field("edagtminutes"));
    QCOMPARE(shown("edagtminutes"), QStringLiteral("60"));
    // The first refresh has relabelled both pages for their start-up choices.
    QCOMPARE(named<QLabel>("lbagtextra2")->text(), QStringLiteral("Service Level"));
    QCOMPARE(named<QLabel>("lbagtextraleft")->text(), QStringLiteral("Response Time"));
    QCOMPARE(named<QLabel>("lbagtresultbottom")->text(), QStringLiteral("Staff"));
    QCOMPARE(named<QLabel>("lbagtresultbottomrt")->text(), QStringLiteral("FTE(s)"));
    QCOMPARE(named<QLabel>("lbtrkresultbottom")->text(), QStringLiteral("Blockage"));
    QCOMPARE(named<QLabel>("lbtrkresultbottomrt")->text(), QStringLiteral("Percent"));
    QVERIFY(!field("edTrkPercent")->isVisibleTo(form->Page1));
    QCOMPARE(field("edagtpercent")->RangeHigh(), 99.99);
}

void tst_defaults::rateListsHoldTheirOwnUnits() {
    QVERIFY(openWindow());
    const std::pair<const char *, int> units[] = {
        {"scb_breaks", 0},   {"scb_illness", 4},  {"scb_holidays", 4}, {"scb_vacation", 5},
        {"scb_meetings", 3}, {"scb_training", 3}, {"scb_nonprod", 0},  {"scb_other", 0}};
    auto *const breaks = named<PickList>("scb_breaks");
    QCOMPARE(breaks->count(), 6);
    QCOMPARE(breaks->itemText(5), QStringLiteral("Weeks per Year"));
    for (const auto &[name, unit] : units) {
        auto *const list = named<PickList>(name);
        QCOMPARE(list->ItemIndex(), unit);
        QCOMPARE(list->count(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(list->itemText(i), breaks->itemText(i));
    }
    // Each list has its own copy.
    named<PickList>("scb_other")->setItemText(0, QStringLiteral("changed"));
    QCOMPARE(breaks->itemText(0), QStringLiteral("Minutes per 8 Hr Day"));
}

void tst_defaults::errorBoxRefreshesOnce_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Where the focus is once the box has closed: on the Trunks and Shrinkage pages it stays in
    // the field that failed; on the Agents page the refresh puts it in the interval field.
    QTest::addColumn<QString>("focusName");
    QTest::newRow("interval above its limit on Trunks") << 0 << "edTrkMinutes"
                                                        << "123456"
                                                        << "Value is not within required range"
                                                        << "edTrkMinutes";
    QTest::newRow("lone minus sign on Shrinkage") << 2 << "sed_ftehours"
                                                  << "-"
                                                  << "Value is not valid for this field type"
                                                  << "sed_ftehours";
    QTest::newRow("staff above its limit on Agents") << 1 << "edagtextra"
                                                     << "123456"
                                                     << "Value is not within required range"
                                                     << "edagtminutes";
    // The refresh sets this field's limit again, which must not raise a second box.
    QTest::newRow("lone minus sign in the percent field on Agents")
        << 1 << "edagtpercent"
        << "-"
        << "Value is not valid for this field type"
        << "edagtminutes";
}

// A field's error box, once closed, refreshes the window once: the results on both refreshed
// pages are cleared, the page stays, and one failure raises one box.
void tst_defaults::errorBoxRefreshesOnce() {
    QFETCH(int, page);
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, focusName);
    const QByteArray name = fieldName.toLatin1();

    QVERIFY(openWindow());
    // Results on both refreshed pages, to see the refresh clear them.
    type("edagtcalls", QStringLiteral("100"));
    type("edagtseconds", QStringLiteral("180"));
    pressEnter();
    QVERIFY(field("edagtresulttop")->RealValue() > 0);
    showPage(0);
    type("edTrkCalls", QStringLiteral("100"));
    type("edTrkSeconds", QStringLiteral("180"));
    pressEnter();
    QVERIFY(field("edTRKResultTop")->RealValue() > 0);

    showPage(page);
    QSignalSpy activated(Form1, &TForm1::formActivated);
    BoxCloser boxes;
    type(name.constData(), text);
    QTest::keyClick(field(name.constData()), Qt::Key_Tab);
    QTRY_COMPARE(activated.count(), 1);
    QCOMPARE(boxes.texts, QStringList{message});

    QCOMPARE(shown("edagtresulttop"), QStringLiteral("0"));
    QCOMPARE(shown("edTRKResultTop"), QStringLiteral("0"));
    QCOMPARE(Form1->OvcNotebook1->currentIndex(), page);
    QTRY_COMPARE(QApplication::focusWidget(), field(focusName.toLatin1().constData()));
    // One failure, one box: nothing further comes up.
    QTest::qWait(300);
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(activated.count(), 1);
}

QTEST_MAIN(tst_defaults)
#include "tst_defaults.moc"
