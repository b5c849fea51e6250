// SPDX-License-Identifier: MIT
// Placeholder start-up: the application object, its title and the main window.
#include "DALOU1.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvan"));
    TForm1 form;
    form.showAndActivate();
    return QApplication::exec();
}
