// SPDX-License-Identifier: MIT
// korvan-plan: staffs every interval of a call forecast; see korvan-plan --help.
#include "plan/cli.h"
#include "plan/outputfiles.h"
#ifdef KORVAN_PLAN_PNG
#include "plan/pngmodule.h"
#endif

#include <iostream>

#include <unistd.h>

int main(int argc, char **argv) {
    // Unsynchronised streams read through a file buffer that reports a failed read (a folder
    // on standard input, an I/O error) with its reason instead of an early end of file.
    std::ios_base::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Ctrl-C or a closed terminal must not leave a half-made output file behind.
    plan::RemoveTemporariesOnSignals();
    const plan::StandardStreams streams{::isatty(STDIN_FILENO) == 1, STDIN_FILENO, STDOUT_FILENO};
#ifdef KORVAN_PLAN_PNG
    const plan::PngRenderer png = plan::PngModuleRenderer(KORVAN_PNG_MODULE_FOLDER);
#else
    const plan::PngRenderer png;
#endif
    return plan::RunPlanner(args, std::cin, std::cout, std::cerr, png, streams);
}
