// SPDX-License-Identifier: MIT
// The Trunks and Shrinkage pages built after the window's first paint, as the program starts
// them: once built they must be the pages that the window builds with the others.
#include "DALOU1.h"
#include "application.h"
#include "linklabel.h"
#include "picklist.h"
#include "valuefield.h"
#include "valuetext.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace {

using Pages = TForm1::HiddenPages;

// What a user and a screen reader meet on one page: its controls' texts, names, states and
// choices, the way Tab goes through the window while the page is shown, and its pixels.
struct PageState {
    QStringList controls;
    QStringList tabWay;
    QImage picture;
};

QString describe(const QWidget *w, const QWidget *page) {
    QString d = w->objectName() + u'|' + w->accessibleName() + u'|' +
                QString::number(w->isVisibleTo(page)) + u'|' +
                QString::number(int(w->focusPolicy()));
    if (const auto *f = qobject_cast<const ValueField *>(w)) d += u'|' + f->text();
    if (const auto *l = qobject_cast<const QLabel *>(w)) d += u'|' + l->text();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        d += u'|' + b->text() + u'|' + QString::number(b->isChecked()) + u'|' +
             b->shortcut().toString();
    if (const auto *l = qobject_cast<const PickList *>(w)) {
        for (int i = 0; i < l->count(); ++i)
            d += u'|' + l->itemText(i);
        d += u'|' + QString::number(l->ItemIndex());
    }
    return d;
}

PageState stateOf(TForm1 &form, QWidget *page) {
    PageState s;
    for (const QWidget *w : page->findChildren<QWidget *>())
        s.controls << describe(w, page);
    form.OvcNotebook1->setCurrentWidget(page);
    QCoreApplication::processEvents();
    // From the WebSite link, Tab until the focus comes back to it.
    form.OvcURL1->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == form.OvcURL1) break;
        s.tabWay << (focus->objectName().isEmpty()
                         ? QString::fromLatin1(focus->metaObject()->className())
                         : focus->objectName());
    }
    s.picture = page->grab().toImage();
    return s;
}

std::unique_ptr<TForm1> shownForm(Pages pages) {
    auto form = std::make_unique<TForm1>(nullptr, pages);
    form->showAndActivate();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    return form;
}

} // namespace

class tst_laterpages : public QObject {
    Q_OBJECT
private slots:
    void builtAfterTheFirstPaintAsWithTheWindow();
    void choosingATabBuildsThemAtOnce_data();
    void choosingATabBuildsThemAtOnce();
    void builtLaterTheyCalculateAndRefresh();
};

void tst_laterpages::builtAfterTheFirstPaintAsWithTheWindow() {
    PageState wholeTrunks, wholeShrinkage;
    {
        const std::unique_ptr<TForm1> form = shownForm(Pages::WithTheWindow);
        QVERIFY(form);
        wholeTrunks = stateOf(*form, form->Page1);
        wholeShrinkage = stateOf(*form, form->Page3);
    }
    auto form = std::make_unique<TForm1>(nullptr, Pages::AfterFirstPaint);
    QVERIFY(!form->btnCalc && !form->btncalcshrinkage);
    QVERIFY(form->Page3->findChildren<ValueField *>().isEmpty());
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTRY_VERIFY(form->btnCalc && form->btncalcshrinkage);
    // The Agents page is still the one shown, with the focus where the start puts it.
    QCOMPARE(form->OvcNotebook1->currentWidget(), form->Page2);
    QCOMPARE(QApplication::focusWidget(), form->edagtminutes);
    for (const auto &[page, whole] :
         {std::pair{form->Page1, &wholeTrunks}, std::pair{form->Page3, &wholeShrinkage}}) {
        const PageState later = stateOf(*form, page);
        QCOMPARE(later.controls, whole->controls);
        QCOMPARE(later.tabWay, whole->tabWay);
        QCOMPARE(later.picture, whole->picture);
    }
}

void tst_laterpages::choosingATabBuildsThemAtOnce_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("Trunks") << 0;
    QTest::newRow("Shrinkage") << 2;
}

void tst_laterpages::choosingATabBuildsThemAtOnce() {
    QFETCH(int, tab);
    TForm1 form(nullptr, Pages::AfterFirstPaint);
    QVERIFY(!form.btnCalc && !form.btncalcshrinkage);
    form.OvcNotebook1->setCurrentIndex(tab);
    QVERIFY(form.btnCalc && form.btncalcshrinkage);
    QCOMPARE(form.edTrkMinutes->text(), QStringLiteral("60"));
    QCOMPARE(form.slbp_shrinkage->text(), QStringLiteral("22.5"));
    // Built once: choosing the tabs again builds nothing new.
    const qsizetype controls = form.findChildren<QWidget *>().size();
    form.OvcNotebook1->setCurrentIndex(1);
    form.OvcNotebook1->setCurrentIndex(2 - tab);
    QCOMPARE(form.findChildren<QWidget *>().size(), controls);
}

void tst_laterpages::builtLaterTheyCalculateAndRefresh() {
    const std::unique_ptr<TForm1> form = shownForm(Pages::AfterFirstPaint);
    QVERIFY(form);
    QTRY_VERIFY(form->btnCalc && form->btncalcshrinkage);
    // An error box of any of their fields, once closed, refreshes the window as on the
    // Agents page.
    for (QWidget *page : {form->Page1, form->Page3})
        for (ValueField *field : page->findChildren<ValueField *>()) {
            QSignalSpy activated(form.get(), &TForm1::formActivated);
            emit field->errorBoxClosed();
            QVERIFY2(activated.count() == 1, qPrintable(field->objectName()));
        }
    // Alt+C clicks the shown page's button.
    form->OvcNotebook1->setCurrentWidget(form->Page3);
    form->sed_ftehours->setRealValue(37.5);
    QTest::keyClick(form.get(), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(form->sed_ftehoursyr->text(), QStringLiteral("1950"));
    QCOMPARE(form->slbp_shrinkage->text(), QStringLiteral("22.92"));
    form->OvcNotebook1->setCurrentWidget(form->Page1);
    form->edTrkCalls->setIntValue(100);
    form->edTrkSeconds->setIntValue(180);
    form->edTrkTrunks->setIntValue(10);
    form->edTrkRetries->setRealValue(50);
    QTest::keyClick(form.get(), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(form->edTRKResultTop->text(), QStringLiteral("5"));
    QCOMPARE(form->edTrkResultBottom->text(), QStringLiteral("2.674"));
}

int main(int argc, char *argv[]) {
    KorvanApplication app(argc, argv);
    setUpApplication();
    valuetext::setDecimalSeparator(u'.');
    tst_laterpages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_laterpages.moc"
