// SPDX-License-Identifier: MIT
// korvan-plan: staffs every interval of a call forecast; see korvan-plan --help.
#include "plan/cli.h"
#ifdef KORVAN_PLAN_PNG
#include "plan/pngmodule.h"
#endif

#include <iostream>

int main(int argc, char **argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef KORVAN_PLAN_PNG
    return plan::RunPlanner(args, std::cin, std::cout, std::cerr,
                            plan::PngModuleRenderer(KORVAN_PNG_MODULE_FOLDER));
#else
    return plan::RunPlanner(args, std::cin, std::cout, std::cerr);
#endif
}
