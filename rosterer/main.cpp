// SPDX-License-Identifier: MIT
// korvan-roster: turns the agents required per interval into shifts; see korvan-roster --help.
#include "plan/outputfiles.h"
#include "roster/cli.h"
#ifdef KORVAN_ROSTER_PNG
#include "plan/pngmodule.h"
#endif

#include <iostream>

#include <unistd.h>

int main(int argc, char **argv) {
    // Unsynchronised streams read through a file buffer that reports a failed read with its
    // reason instead of an early end of file.
    std::ios_base::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Ctrl-C or a closed terminal must not leave a half-made output file behind.
    plan::RemoveTemporariesOnSignals();
    const plan::StandardStreams streams{::isatty(STDIN_FILENO) == 1, STDIN_FILENO, STDOUT_FILENO};
#ifdef KORVAN_ROSTER_PNG
    const plan::PngRenderer png = plan::PngModuleRenderer(KORVAN_PNG_MODULE_FOLDER);
#else
    const plan::PngRenderer png;
#endif
    return roster::RunRoster(args, std::cin, std::cout, std::cerr, png, streams);
}
