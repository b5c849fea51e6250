// SPDX-License-Identifier: MIT
// korvan-plan: staffs every interval of a call forecast; see korvan-plan --help.
#include "plan/cli.h"
#ifdef KORVAN_PLAN_PNG
#include "plan/chartpng.h"
#endif

#include <iostream>

int main(int argc, char **argv) {
    // Unsynchronised streams read through a file buffer that reports a failed read (a folder
    // on standard input, an I/O error) with its reason instead of an early end of file.
    std::ios_base::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef KORVAN_PLAN_PNG
    return plan::RunPlanner(args, std::cin, std::cout, std::cerr, plan::RenderChartPng);
#else
    return plan::RunPlanner(args, std::cin, std::cout, std::cerr);
#endif
}
