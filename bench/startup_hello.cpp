// SPDX-License-Identifier: MIT
// The yardstick for startup_korvan: a Qt "hello world" window, built the same way, ended at its
// first paint.
#include "firstpaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QLabel hello(QStringLiteral("Hello world"));
    hello.resize(421, 494);
    const QuitAtFirstPaint quit;
    hello.show();
    return QApplication::exec();
}
