// SPDX-License-Identifier: MIT
#include "planneropen.h"

#include "DALOU1.h"
#include "tilepanel.h"

#include "plannerwindow.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QTabWidget>

namespace {

// Opens the planner for the main window, keeps it while it is open and closes it with the
// main window.
class PlannerOpener : public QObject {
public:
    explicit PlannerOpener(TForm1 &form)
        : QObject(&form)
        , form_(form) {
        setObjectName(QStringLiteral("plannerOpener"));
        form.installEventFilter(this);
    }

    void open() {
        if (!planner_) {
            planner_ = startPlanner({});
            planner_->setAttribute(Qt::WA_DeleteOnClose);
        } else {
            planner_->setWindowState(planner_->windowState() & ~Qt::WindowMinimized);
            planner_->show();
        }
        planner_->raise();
        planner_->activateWindow();
    }

    // The header's menu, at a point of the window's background panel; points on the notebook
    // are the pages' own.
    void showMenu(const QPoint &at) {
        if (at.y() >= form_.OvcNotebook1->geometry().top()) return;
        QMenu menu(&form_);
        menu.setObjectName(QStringLiteral("plannerMenu"));
        QAction *action = menu.addAction(QStringLiteral("Day Planner…"), this, [this] { open(); });
        action->setObjectName(QStringLiteral("plannerAction"));
        // Named beside the entry, as menus show shortcuts; F2 itself is the window's shortcut.
        action->setShortcut(QKeySequence(Qt::Key_F2));
        action->setShortcutContext(Qt::WidgetShortcut);
        menu.exec(form_.bmpPanel1->mapToGlobal(at));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &form_ && event->type() == QEvent::Close && planner_ && !planner_->close()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TForm1 &form_;
    QPointer<PlannerWindow> planner_;
};

} // namespace

PlannerWindow *startPlanner(const QStringList &files) {
    auto *planner = new PlannerWindow;
    // The main window's application font is the calculator's fixed layout face; the planner
    // takes the desktop's, like any other window of the desktop.
    planner->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    planner->show();
    for (const QString &file : files)
        planner->openForecast(file);
    return planner;
}

void addPlannerOpeners(TForm1 &form) {
    auto *opener = new PlannerOpener(form);
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F2), &form);
    shortcut->setObjectName(QStringLiteral("plannerShortcut"));
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, opener, &PlannerOpener::open);
    form.bmpPanel1->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(form.bmpPanel1, &QWidget::customContextMenuRequested, opener,
                     &PlannerOpener::showMenu);
}
