// SPDX-License-Identifier: MIT
// Korvan's start-up as the program runs it, ended at the window's first paint. Timed against
// startup_hello by hyperfine (see the README).
#include "DALOU1.h"
#include "application.h"
#include "firstpaint.h"
#include "preload.h"

int main(int argc, char *argv[]) {
    // Pictures and fonts load on a second thread while the application and the window are made.
    preload::start();
    KorvanApplication app(argc, argv);
    setUpApplication();
    preload::applicationReady();
    TForm1 form(nullptr, TForm1::HiddenPages::AfterFirstPaint);
    const QuitAtFirstPaint quit;
    form.showAndActivate();
    return KorvanApplication::exec();
}
