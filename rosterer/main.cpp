// SPDX-License-Identifier: MIT
// korvan-roster: turns the agents required per interval into shifts; see korvan-roster --help.
#include "plan/commandrun.h"
#include "roster/cli.h"
#ifdef KORVAN_ROSTER_PNG
#include "plan/pngmodule.h"
#endif

int main(int argc, char **argv) {
#ifdef KORVAN_ROSTER_PNG
    const plan::PngRenderer png = plan::PngModuleRenderer(KORVAN_PNG_MODULE_FOLDER);
#else
    const plan::PngRenderer png;
#endif
    return plan::RunMain(argc, argv, roster::RunRoster, png);
}
