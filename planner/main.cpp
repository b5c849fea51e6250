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
