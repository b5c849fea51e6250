// SPDX-License-Identifier: MIT
// The command line of the korvan program. It is read before the application object exists, so
// that --help, --version and a wrong option are answered on the terminal without a display.
#pragma once

#include <QString>
#include <QStringList>

// What a command line asks of the program.
enum class StartAction {
    OpenWindow,  // start the window
    OpenPlanner, // start the Day Planner instead, with the files named
    ShowHelp,    // print the text on standard output and exit with status 0
    ShowVersion, // the same
    Refuse,      // print the text on standard error and exit with kUsageError
};

struct StartRequest {
    StartAction action = StartAction::OpenWindow;
    // What to print, ending in a newline; empty for OpenWindow.
    QString text;
    // Whether the command line names the platform or the display (-platform, -display).
    bool displayNamed = false;
    // OpenPlanner: the forecast files to open, in the order given, as absolute paths.
    QStringList files = {};
};

// The exit status of a refused command line, as GNU programs give for a usage error.
inline constexpr int kUsageError = 2;

// Reads the arguments of main(), the program's own path first. Besides Korvan's options it
// accepts Qt's documented options (-platform, -style, -reverse, ..., also with two dashes),
// which the caller leaves in the arguments for the application object to take. Any other
// option, or a missing or unexpected value, is refused: the message names it and points at
// --help. Arguments that are not options are the Day Planner's files with --planner, and are
// ignored without it.
StartRequest readCommandLine(const QStringList &arguments);
