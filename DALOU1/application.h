// SPDX-License-Identifier: MIT
// The application object of Korvan and the settings that start-up gives it.
#pragma once

#include <QApplication>

// Shows an exception that escapes an event handler in an error box (caption: the application
// name, stop icon, the exception's message) instead of ending the program; the handler ends at
// the point of the error and the window goes on.
class KorvanApplication : public QApplication {
    Q_OBJECT
public:
    KorvanApplication(int &argc, char **argv);
    ~KorvanApplication() override;
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void showException(const QString &message);
};

// Application-wide start-up settings: the name "Korvan" (the title of the program and of its
// error boxes), the program icon, and the window font "MS Sans Serif" 11 pixels, mapped to a
// metric-compatible face that Linux has. Call once after the application object exists.
void setUpApplication();
