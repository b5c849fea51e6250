// SPDX-License-Identifier: MIT
// Korvan's start-up as the program runs it, ended at the window's first paint. Timed against
// startup_hello by hyperfine (see the README).
#include "DALOU1.h"
#include "application.h"
#include "firstpaint.h"

int main(int argc, char *argv[]) {
    KorvanApplication app(argc, argv);
    setUpApplication();
    TForm1 form;
    const QuitAtFirstPaint quit;
    form.showAndActivate();
    return KorvanApplication::exec();
}
