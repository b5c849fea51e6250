// SPDX-License-Identifier: MIT
// Drives the real main window for the page tests as a planner would: controls are found by
// name, values go in through key events, Calculate is pressed by Enter or by a mouse click.
#pragma once

#include "DALOU1.h"
#include "picklist.h"
#include "valuefield.h"
#include "valuetext.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace drive {

template <class W = QWidget> W *named(const char *name) {
    W *const w = Form1 ? Form1->findChild<W *>(QLatin1String(name)) : nullptr;
    if (!w) qWarning("no control named %s", name);
    return w;
}

inline ValueField *field(const char *name) {
    return named<ValueField>(name);
}

// The window as at start-up, shown and active, its fields taking `separator` as the decimal
// separator whatever the machine's locale. Returns false when it never became active.
inline bool openWindow(QChar separator = u'.') {
    valuetext::setDecimalSeparator(separator);
    auto *const form = new TForm1;
    form->showAndActivate();
    return QTest::qWaitForWindowActive(form);
}

inline void closeWindow() {
    delete Form1;
    QApplication::processEvents();
    valuetext::setDecimalSeparator(std::nullopt);
}

// A fresh window whose fields take another separator; '.' keeps the window as it is.
inline bool reopenWindow(QChar separator) {
    if (separator == u'.') return true;
    closeWindow();
    return openWindow(separator);
}

// The text with each '.' shown as the separator.
inline QString withSeparator(QString text, QChar separator) {
    return text.replace(u'.', separator);
}

// Shows the page with that notebook index, as a click on its tab does.
inline void showPage(int index) {
    QTabWidget *const book = Form1->OvcNotebook1;
    QTest::mouseClick(book->tabBar(), Qt::LeftButton, {}, book->tabBar()->tabRect(index).center());
}

// Tabs into the field (the whole text is then selected) and types over it; an empty text
// deletes the selection. In a field that has the focus already, the text is selected by keys.
inline void type(const char *name, const QString &text) {
    ValueField *const f = field(name);
    if (f->hasFocus()) {
        QTest::keyClick(f, Qt::Key_Home);
        QTest::keyClick(f, Qt::Key_End, Qt::ShiftModifier);
    }
    f->setFocus(Qt::TabFocusReason);
    if (text.isEmpty())
        QTest::keyClick(f, Qt::Key_Delete);
    else
        QTest::keyClicks(f, text);
}

// Enter in the focused control, which keeps the focus while the page calculates.
inline void pressEnter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

inline void clickButton(const char *name) {
    QTest::mouseClick(named<QPushButton>(name), Qt::LeftButton);
}

// Selects an item of a pick-only list by keyboard, as the user does.
inline void pick(const char *name, int index) {
    auto *const list = named<PickList>(name);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// Clicks a radio button on its indicator.
inline void select(const char *name) {
    auto *const rb = named<QRadioButton>(name);
    QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(7, rb->height() / 2));
}

inline QString shown(const char *name) {
    return field(name)->text();
}

// Names of the controls that Tab visits, starting from the named one.
inline QStringList tabWalk(const char *first, int steps) {
    named(first)->setFocus(Qt::TabFocusReason);
    QStringList seen;
    for (int i = 0;; ++i) {
        QWidget *const focus = QApplication::focusWidget();
        seen << (focus ? focus->objectName() : QString());
        if (i == steps || !focus) break;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return seen;
}

// Closes every modal box that comes up (they run their own event loop, so the test cannot
// wait for them in line) and records its text.
class BoxCloser : public QObject {
public:
    QStringList texts;
    BoxCloser() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, this, [this] {
            QWidget *const modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (auto *const box = qobject_cast<QMessageBox *>(modal)) {
                texts << box->text();
                if (QAbstractButton *const ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->close();
            } else if (auto *const dialog = qobject_cast<QDialog *>(modal)) {
                texts << dialog->windowTitle();
                dialog->accept();
            }
        });
        timer.start();
    }

private:
    QTimer timer;
};

} // namespace drive
