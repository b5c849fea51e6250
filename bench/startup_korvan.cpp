// SPDX-License-Identifier: MIT
// Korvan's start-up as the program runs it, ended at the window's first paint. Timed against
// startup_hello by bench/startup.sh.
#include "application.h"
#include "firstpaint.h"

#include <optional>

int main(int argc, char *argv[]) {
    std::optional<QuitAtFirstPaint> quit;
    return runKorvan(argc, argv, [&quit](TForm1 &) { quit.emplace(); });
}
