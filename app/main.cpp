// SPDX-License-Identifier: MIT
// Start-up: the application object and its settings, the main window, the message loop.
#include "DALOU1.h"
#include "application.h"
#include "korvan_version.h"
#include "preload.h"

#include <QtGlobal>
#include <cstdio>

int main(int argc, char *argv[]) {
    // Without a display Qt would abort with a platform-plugin message; say what to do instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("korvan: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "start it in a desktop session or under a virtual display: xvfb-run -a korvan\n",
                   stderr);
        return 1;
    }
    // Pictures and fonts load on a second thread while the application and the window are made.
    preload::start();
    KorvanApplication app(argc, argv);
    setUpApplication();
    preload::applicationReady();
    // Ties the window to its desktop entry (and its icon) on Wayland and in task bars.
    KorvanApplication::setDesktopFileName(QStringLiteral(KORVAN_APP_ID));
    TForm1 form(nullptr, TForm1::HiddenPages::AfterFirstPaint);
    form.showAndActivate();
    return KorvanApplication::exec();
}
