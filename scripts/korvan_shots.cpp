// SPDX-License-Identifier: MIT
// Starts Korvan's window as the program does and saves a PNG of each tab into a folder:
// korvan-trunks.png, korvan-agents.png, korvan-shrinkage.png. Usage: korvan_shots <folder>
#include "DALOU1.h"
#include "application.h"

#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

int main(int argc, char *argv[]) {
    KorvanApplication app(argc, argv);
    setUpApplication();
    if (argc != 2) {
        std::fputs("usage: korvan_shots <folder>\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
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
    return failures == 0 ? 0 : 1;
}
