// SPDX-License-Identifier: MIT
// The manual page korvan-plan.1 and the --help text describe the same options: every option
// that --help lists appears in the manual page, written with roff's \- for each hyphen.
#include "plan/cli.h"

#include <gtest/gtest.h>

#include <fstream>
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
    // Options: a word of lower-case letters and hyphens after "-" or "--", at the start of a
    // line or after a space, a comma or "[".
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    std::set<std::string> options;
    for (std::size_t at = 0; (at = help.find('-', at)) != std::string::npos;) {
        const bool starts = at == 0 || std::string(" \n,[").find(help[at - 1]) != std::string::npos;
        std::size_t end = at + (help.compare(at, 2, "--") == 0 ? 2 : 1);
        const bool named = end < help.size() && lower(help[end]);
        while (end < help.size() && (lower(help[end]) || help[end] == '-'))
            ++end;
        if (starts && named) options.insert(help.substr(at, end - at));
        at = end;
    }
    ASSERT_GT(options.size(), 10u) << "too few options found in the help text";
    for (const std::string &name : options) {
        std::string roff;
        for (const char c : name)
            roff += c == '-' ? std::string("\\-") : std::string(1, c);
        // Whole: "\-\-shrinkage" inside "\-\-shrinkage\-profile" does not count.
        bool found = false;
        for (std::size_t at = 0; !found && (at = manual.find(roff, at)) != std::string::npos;
             at += roff.size()) {
            const std::size_t after = at + roff.size();
            found = after >= manual.size() ||
                    (!lower(manual[after]) && manual.compare(after, 2, "\\-") != 0);
        }
        EXPECT_TRUE(found) << name << " is not in korvan-plan.1";
    }
}

} // namespace
