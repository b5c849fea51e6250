// SPDX-License-Identifier: MIT
// The Shrinkage page built after the window's first paint, as the program starts it: once built
// it must be the page that the window builds with the others.
#include "DALOU1.h"
#include "application.h"
#include "picklist.h"
#include "valuefield.h"
#include "valuetext.h"

#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace {

using Page = TForm1::ShrinkagePage;

// What a user and a screen reader meet on the Shrinkage page, and the window's Tab chain.
struct PageState {
    QStringList fields;     // name, text and accessible name of every value field
    QStringList lists;      // name, items and choice of every rate list
    QStringList focusChain; // every widget of the window, in Tab order
    QImage picture;         // the page as shown

    bool operator==(const PageState &) const = default;
};

PageState stateOf(TForm1 &form) {
    PageState s;
    for (const ValueField *f : form.Page3->findChildren<ValueField *>())
        s.fields << f->objectName() + u'|' + f->text() + u'|' + f->accessibleName();
    for (const PickList *l : form.Page3->findChildren<PickList *>()) {
        QStringList items;
        for (int i = 0; i < l->count(); ++i)
            items << l->itemText(i);
        s.lists << l->objectName() + u'|' + items.join(u',') + u'|' +
                       QString::number(l->ItemIndex()) + u'|' + l->accessibleName();
    }
    for (QWidget *w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain())
        s.focusChain << (w->objectName().isEmpty()
                             ? QString::fromLatin1(w->metaObject()->className())
                             : w->objectName());
    form.OvcNotebook1->setCurrentWidget(form.Page3);
    QCoreApplication::processEvents();
    s.picture = form.Page3->grab().toImage();
    return s;
}

std::unique_ptr<TForm1> shownForm(Page page) {
    auto form = std::make_unique<TForm1>(nullptr, page);
    form->showAndActivate();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    return form;
}

} // namespace

class tst_shrinkagelater : public QObject {
    Q_OBJECT
private slots:
    void builtAfterTheFirstPaintAsWithTheWindow();
    void choosingItsTabBuildsItAtOnce();
    void builtLaterItCalculates();
};

void tst_shrinkagelater::builtAfterTheFirstPaintAsWithTheWindow() {
    PageState whole;
    {
        const std::unique_ptr<TForm1> form = shownForm(Page::WithTheWindow);
        QVERIFY(form);
        whole = stateOf(*form);
    }
    auto form = std::make_unique<TForm1>(nullptr, Page::AfterFirstPaint);
    QVERIFY(!form->btncalcshrinkage);
    QVERIFY(form->Page3->findChildren<ValueField *>().isEmpty());
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(form->btncalcshrinkage);
    // The Agents page is still the one shown, with the focus where the start puts it.
    QCOMPARE(form->OvcNotebook1->currentWidget(), form->Page2);
    QCOMPARE(QApplication::focusWidget(), form->edagtminutes);
    const PageState later = stateOf(*form);
    QCOMPARE(later.fields, whole.fields);
    QCOMPARE(later.lists, whole.lists);
    QCOMPARE(later.focusChain, whole.focusChain);
    QCOMPARE(later.picture, whole.picture);
}

void tst_shrinkagelater::choosingItsTabBuildsItAtOnce() {
    TForm1 form(nullptr, Page::AfterFirstPaint);
    QVERIFY(!form.btncalcshrinkage);
    form.OvcNotebook1->setCurrentIndex(2);
    QVERIFY(form.btncalcshrinkage);
    QCOMPARE(form.slbp_shrinkage->text(), QStringLiteral("22.5"));
    // Built once: choosing the tab again builds nothing new.
    const int fields = form.Page3->findChildren<ValueField *>().size();
    form.OvcNotebook1->setCurrentIndex(0);
    form.OvcNotebook1->setCurrentIndex(2);
    QCOMPARE(form.Page3->findChildren<ValueField *>().size(), fields);
}

void tst_shrinkagelater::builtLaterItCalculates() {
    const std::unique_ptr<TForm1> form = shownForm(Page::AfterFirstPaint);
    QVERIFY(form);
    QTRY_VERIFY(form->btncalcshrinkage);
    // Alt+C clicks the shown page's button; the button's own mnemonic is gone, as on the
    // other pages.
    QVERIFY(form->btncalcshrinkage->shortcut().isEmpty());
    // An error box of one of its fields, once closed, refreshes the window as on other pages.
    for (ValueField *field : form->Page3->findChildren<ValueField *>()) {
        QSignalSpy activated(form.get(), &TForm1::formActivated);
        emit field->errorBoxClosed();
        QVERIFY2(activated.count() == 1, qPrintable(field->objectName()));
    }
    form->OvcNotebook1->setCurrentWidget(form->Page3);
    form->sed_ftehours->setRealValue(37.5);
    QTest::keyClick(form.get(), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(form->sed_ftehoursyr->text(), QStringLiteral("1950"));
    QCOMPARE(form->slbp_shrinkage->text(), QStringLiteral("22.92"));
}

int main(int argc, char *argv[]) {
    KorvanApplication app(argc, argv);
    setUpApplication();
    valuetext::setDecimalSeparator(u'.');
    tst_shrinkagelater test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shrinkagelater.moc"
