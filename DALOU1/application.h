// SPDX-License-Identifier: MIT
// The korvan program's start-up, its application object and the settings that start-up gives it.
#pragma once

#include <QApplication>
#include <functional>

class TForm1;

// Runs the korvan program on the arguments of main(). Help, the version and a refused command
// line are answered on the terminal before anything of the window exists, so they need no
// display; without one, the program says how to get one. With --planner it starts the Day
// Planner with its files instead of the main window (startPlanner) and runs until it closes.
// Otherwise it makes the application object (which takes Qt's own options from the
// arguments), sets it up, builds the main window, shows it and runs the event loop until the
// window closes; the pages hidden at start are built after the window's first paint. `beforeShow`,
// when given, is called with the built window just before it is shown: the start-up benchmark and
// the tests start from there. Returns the exit status: 0 once the window has closed or after help
// or the version, 1 without a display, kUsageError (2) for a refused command line.
int runKorvan(int &argc, char **argv, const std::function<void(TForm1 &)> &beforeShow = {});

// Shows an exception that escapes an event handler in an error box (caption: the application
// name, stop icon, the exception's message) instead of ending the program; the handler ends at
// the point of the error and the window goes on.
class KorvanApplication : public QApplication {
    Q_OBJECT
public:
    KorvanApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void showException(const QString &message);
};

// The program's name "Korvan" (the title of its error boxes) and its icon, for every window of
// it. Call once after the application object exists.
void setUpProgramIdentity();

// Application-wide start-up settings of the main window: setUpProgramIdentity(), and the window
// font "MS Sans Serif" 11 pixels, mapped to a metric-compatible face that Linux has. Call once
// after the application object exists.
void setUpApplication();
