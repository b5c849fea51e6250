// SPDX-License-Identifier: MIT
// Starts Korvan's window as the program does and saves a PNG of each tab into a folder:
// korvan-trunks.png, korvan-agents.png, korvan-shrinkage.png; then the Day Planner with the
// sample forecast open, korvan-planner.png, the help page's picture. With --dark the application
// first gets the Fusion style and a dark palette, as a dark desktop gives it: the window should
// look the same. Usage: korvan_shots [--dark] <folder>
#include "DALOU1.h"
#include "application.h"
#include "planneropen.h"
#include "plannerwindow.h"

#include <QDir>
#include <QPixmap>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

QPalette darkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    for (const auto &[role, colour] : {std::pair{QPalette::Window, window},
                                       {QPalette::WindowText, text},
                                       {QPalette::Base, base},
                                       {QPalette::AlternateBase, window},
                                       {QPalette::Text, text},
                                       {QPalette::Button, window},
                                       {QPalette::ButtonText, text},
                                       {QPalette::ToolTipBase, window},
                                       {QPalette::ToolTipText, text},
                                       {QPalette::Highlight, QColor(42, 130, 218)},
                                       {QPalette::HighlightedText, QColor(Qt::black)}})
        p.setColor(role, colour);
    return p;
}

} // namespace

int main(int argc, char *argv[]) {
    KorvanApplication app(argc, argv);
    setUpApplication();
    const bool dark = argc == 3 && std::strcmp(argv[1], "--dark") == 0;
    if (argc != 2 && !dark) {
        std::fputs("usage: korvan_shots [--dark] <folder>\n", stderr);
        return 2;
    }
    if (dark) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    const QDir out(QString::fromLocal8Bit(argv[argc - 1]));
    TForm1 form;
    form.showAndActivate();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("korvan_shots: the window was not shown\n", stderr);
        return 1;
    }
    int failures = 0;
    for (int i = 0; i < form.OvcNotebook1->count(); ++i) {
        form.OvcNotebook1->setCurrentIndex(i);
        QTest::qWait(200);
        const QString file = out.filePath(
            QStringLiteral("korvan-%1.png").arg(form.OvcNotebook1->tabText(i).toLower()));
        if (form.grab().save(file))
            std::printf("%s\n", qPrintable(file));
        else
            ++failures;
    }

    // The planner as the help page shows it: at a laptop's size, planning the sample forecast.
    const std::unique_ptr<PlannerWindow> planner(
        startPlanner({QStringLiteral(KORVAN_EXAMPLES_DIR "/forecast-day.csv")}));
    planner->resize(1000, 680);
    if (!QTest::qWaitForWindowExposed(planner.get())) {
        std::fputs("korvan_shots: the planner was not shown\n", stderr);
        return 1;
    }
    QTest::qWait(500);
    const QString file = out.filePath(QStringLiteral("korvan-planner.png"));
    if (planner->grab().save(file))
        std::printf("%s\n", qPrintable(file));
    else
        ++failures;
    return failures == 0 ? 0 : 1;
}
