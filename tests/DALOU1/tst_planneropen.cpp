// SPDX-License-Identifier: MIT
// The ways from the main window into the Day Planner: F2 and the header's context menu open one
// planner window and bring it back when asked again; the notebook keeps its own menus; closing
// the main window closes the planner.
#include "DALOU1.h"
#include "application.h"
#include "planneropen.h"
#include "plannerwindow.h"
#include "tilepanel.h"
#include "valuefield.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Looks windows up by class name and counts only visible ones, so a planner that was closed but
// not yet deleted is left out.
QList<QWidget *> Planners() {
    QList<QWidget *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("PlannerWindow") && w->isVisible()) found << w;
    return found;
}

// What a right-click at the centre of `target` brought up: the menu's entries, after choosing
// the entry `choose` (none: the menu is closed).
QStringList RightClick(QWidget *target, const QString &choose = {}) {
    QStringList entries;
    // The timer is set before the event is sent because a menu running its own event loop holds up
    // sendEvent() until it closes. Only a callback fired inside that loop can read the menu and
    // end it, and entries is returned straight afterwards.
    QTimer::singleShot(50, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // With no menu open the list stays empty, which is what the row for a page's label
        // expects.
        if (!menu) return;
        for (QAction *action : menu->actions()) {
            // Text and shortcut are joined by a tab, as in "Day Planner…\tF2". The portable form
            // keeps the key's name the same in every language.
            entries << action->text() + QStringLiteral("\t") +
                           action->shortcut().toString(QKeySequence::PortableText);
            if (action->text() == choose) {
                // Return triggers the active entry, which also closes the menu, so the close()
                // below is for the case where nothing was chosen.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    const QPoint at = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    return entries;
}

} // namespace

// Each case gets its own main window, shown and active, since key presses and the checks for the
// front window depend on activation.
class tst_planneropen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    void init();
    void cleanup();
    void opensOnePlanner_data();
    void opensOnePlanner();
    void headerMenuOnlyOnTheHeader_data();
    void headerMenuOnlyOnTheHeader();
    void closingTheWindowClosesThePlanner();
    void startPlannerShowsAWindowInTheDesktopFont();

private:
    std::unique_ptr<TForm1> form_;
};

void tst_planneropen::init() {
    form_ = std::make_unique<TForm1>();
    form_->showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// The main window goes first, then any planner still open. Deletions that were only posted are
// carried out at once, so that no window lives on into the next case.
void tst_planneropen::cleanup() {
    form_.reset();
    for (QWidget *w : Planners())
        w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

using Request = std::function<void(TForm1 &)>;
// Lets a table cell hold a function, so that opensOnePlanner() can run the same steps for each way
// of asking.
Q_DECLARE_METATYPE(Request)

void tst_planneropen::opensOnePlanner_data() {
    QTest::addColumn<Request>("request");
    QTest::newRow("F2 on the window")
        << Request([](TForm1 &f) { QTest::keyClick(&f, Qt::Key_F2); });
    // The key goes to the focused field, not the window, so this row shows that a field does not
    // swallow F2.
    QTest::newRow("F2 in a value field") << Request([](TForm1 &f) {
        f.edagtcalls->setFocus();
        QTest::keyClick(f.edagtcalls, Qt::Key_F2);
    });
    QTest::newRow("the header's menu")
        << Request([](TForm1 &f) { RightClick(f.Image1, QStringLiteral("Day Planner…")); });
}

// Makes the request three times: with no planner, with one open behind the main window, and after
// that one was closed. The first and third must open a planner, the second must only raise the
// existing one.
void tst_planneropen::opensOnePlanner() {
    QFETCH(Request, request);
    const QSize size = form_->size();
    request(*form_);
    QTRY_COMPARE(Planners().size(), 1);
    QWidget *planner = Planners().constFirst();
    QVERIFY(QTest::qWaitForWindowActive(planner));
    // Asked again from the main window, the same planner comes to the front.
    form_->activateWindow();
    // The main window must really be in front first, or the planner being active afterwards would
    // prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    request(*form_);
    QTRY_VERIFY(planner->isActiveWindow());
    // Comparing the pointers shows both that there is one planner and that it is the same window
    // as before.
    QCOMPARE(Planners(), QList<QWidget *>{planner});
    // A closed planner is made anew.
    planner->close();
    QTRY_COMPARE(Planners().size(), 0);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    request(*form_);
    QTRY_COMPARE(Planners().size(), 1);
    // Opening planners must not have resized the main window.
    QCOMPARE(form_->size(), size);
}

void tst_planneropen::headerMenuOnlyOnTheHeader_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("entries");
    const QStringList planner{QStringLiteral("Day Planner…\tF2")};
    QTest::newRow("picture") << "Image1" << planner;
    QTest::newRow("caption") << "StaticText10" << planner;
    QTest::newRow("a page's label") << "StaticText4" << QStringList();
}

void tst_planneropen::headerMenuOnlyOnTheHeader() {
    QFETCH(QString, target);
    QFETCH(QStringList, entries);
    auto *widget = form_->findChild<QWidget *>(target);
    QVERIFY(widget);
    // No entry is chosen, so the menu is read and closed, and the next check confirms that merely
    // showing it opens no planner.
    QCOMPARE(RightClick(widget), entries);
    QCOMPARE(Planners().size(), 0);
}

void tst_planneropen::closingTheWindowClosesThePlanner() {
    QTest::keyClick(form_.get(), Qt::Key_F2);
    QTRY_COMPARE(Planners().size(), 1);
    QVERIFY(form_->close());
    // Checked without waiting: the planner has to be gone from view by the time close() returns.
    QCOMPARE(Planners().size(), 0);
    QVERIFY(!form_->isVisible());
}

void tst_planneropen::startPlannerShowsAWindowInTheDesktopFont() {
    // The test takes ownership of the window, which is deleted on return.
    const std::unique_ptr<PlannerWindow> planner(startPlanner({}));
    QVERIFY(planner->isVisible());
    QCOMPARE(planner->font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // The two fonts must differ, otherwise the check before it would also pass for a planner that
    // simply used the application's font.
    QVERIFY(planner->font() != QApplication::font());
}

QTEST_MAIN(tst_planneropen)
#include "tst_planneropen.moc"
