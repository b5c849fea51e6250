// SPDX-License-Identifier: MIT
// Pick-only lists: positions set by the program raise nothing, the user's choice does.
#include "picklist.h"

#include <QtTest>

// Drives a PickList of three entries through code and through the keyboard, and counts its
// userChanged signals. init() makes and activates a new list for each case and cleanup() deletes
// it, so no position carries over. An index outside the entries must read back as -1.
class TestPickList : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void itemIndexFromCode_data();
    void itemIndexFromCode();
    void userChoiceRaisesChange();
    void takesNoTypedText();

private:
    PickList *list = nullptr;
};

void TestPickList::init() {
    list = new PickList;
    list->addItems({QStringLiteral("Minutes per 8 Hr Day"), QStringLiteral("Minutes per Week"),
                    QStringLiteral("Hours per Week")});
    list->show();
    list->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(list));
}

void TestPickList::cleanup() {
    delete list;
    list = nullptr;
}

void TestPickList::itemIndexFromCode_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("read");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 2 << 2;
    QTest::newRow("beyond the items") << 3 << -1;
    QTest::newRow("far beyond") << 100 << -1;
    QTest::newRow("none") << -1 << -1;
    QTest::newRow("negative") << -5 << -1;
}

void TestPickList::itemIndexFromCode() {
    QFETCH(int, set);
    QFETCH(int, read);
    QSignalSpy changed(list, &PickList::userChanged);
    // Starting from 1 makes each row's position a real change: 3, for example, must take the list
    // from 1 to -1, not leave it at 1.
    list->setItemIndex(1);
    list->setItemIndex(set);
    QCOMPARE(list->ItemIndex(), read);
    QCOMPARE(changed.size(), 0);
}

void TestPickList::userChoiceRaisesChange() {
    // The spy is attached before the position is set, so the final count of 1 covers both steps:
    // nothing from setItemIndex(0), one signal from the Down key.
    QSignalSpy changed(list, &PickList::userChanged);
    list->setItemIndex(0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->ItemIndex(), 1);
    QCOMPARE(changed.size(), 1);
}

void TestPickList::takesNoTypedText() {
    QVERIFY(!list->isEditable());
    QVERIFY(!list->lineEdit());
}

QTEST_MAIN(TestPickList)
#include "tst_picklist.moc"
