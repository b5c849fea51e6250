// SPDX-License-Identifier: MIT
// korvan-plan: staffs every interval of a call forecast; see korvan-plan --help.
#include "plan/cli.h"
#include "plan/commandrun.h"
#ifdef KORVAN_PLAN_PNG
#include "plan/pngmodule.h"
#endif

int main(int argc, char **argv) {
#ifdef KORVAN_PLAN_PNG
    const plan::PngRenderer png = plan::PngModuleRenderer(KORVAN_PNG_MODULE_FOLDER);
#else
    const plan::PngRenderer png;
#endif
    return plan::RunMain(argc, argv, plan::RunPlanner, png);
}
