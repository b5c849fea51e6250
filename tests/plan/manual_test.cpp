// SPDX-License-Identifier: MIT
// The manual page korvan-plan.1 and the --help text describe the same options: every option
// that --help lists appears in the manual page, written with roff's \- for each hyphen.
#include "plan/cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

std::string ReadFile(const char *path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ManualPage, NamesEveryOptionOfTheHelp) {
    const std::string manual = ReadFile(KORVAN_PLAN_MANUAL);
    ASSERT_FALSE(manual.empty()) << KORVAN_PLAN_MANUAL;
    const std::string help = plan::PlannerHelp();
    const std::regex option(R"((^|[\s,\[])(--?[a-z][a-z-]*))");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
         it != std::sregex_iterator(); ++it)
        options.insert((*it)[2]);
    ASSERT_GT(options.size(), 10u) << "too few options found in the help text";
    for (const std::string &name : options) {
        std::string roff;
        for (const char c : name)
            roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(manual.find(roff), std::string::npos) << name << " is not in korvan-plan.1";
    }
}

} // namespace
