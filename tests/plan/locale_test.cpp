// SPDX-License-Identifier: MIT
// The planner's files do not depend on the process's C locale: a program that sets the user's
// locale (every Qt program does) gets the same CSV, table, summary and SVG chart, byte for
// byte, as korvan-plan in the C locale.
#include "folderfiles.h"
#include "plan/cli.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one run writes: the plan, the messages and the chart file.
struct Outputs {
    std::string plan;
    std::string messages;
    std::string chart;
    bool operator==(const Outputs &) const = default;
};

struct LocaleCase {
    const char *name;
    const char *locale;
    std::vector<std::string> options;
};

void PrintTo(const LocaleCase &row, std::ostream *out) {
    *out << row.name;
}

// Sets the process's locale for its lifetime and restores the one before on every path.
class LocaleGuard {
public:
    explicit LocaleGuard(const char *name)
        : previous_(std::setlocale(LC_ALL, nullptr))
        , set_(std::setlocale(LC_ALL, name) != nullptr) {}
    ~LocaleGuard() { std::setlocale(LC_ALL, previous_.c_str()); }
    LocaleGuard(const LocaleGuard &) = delete;
    LocaleGuard &operator=(const LocaleGuard &) = delete;

    bool set() const { return set_; }

private:
    std::string previous_;
    bool set_;
};

class InAnyLocale : public ::testing::TestWithParam<LocaleCase>, public FolderFiles {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("korvan-locale-test-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Outputs Run() {
        std::vector<std::string> args = GetParam().options;
        args.insert(args.end(),
                    {"--chart", Path("day.svg"), KORVAN_EXAMPLES_DIR "/forecast-day.csv"});
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(plan::RunPlanner(args, in, out, err), plan::kExitOk) << err.str();
        return {out.str(), err.str(), Read("day.svg")};
    }
};

TEST_P(InAnyLocale, WritesWhatTheCLocaleWrites) {
    const Outputs inC = Run();
    ASSERT_NE(inC.chart.find(".5"), std::string::npos) << "no coordinate with a decimal";
    const LocaleGuard guard(GetParam().locale);
    if (!guard.set()) GTEST_SKIP() << GetParam().locale << " is not installed";
    const Outputs inLocale = Run();
    EXPECT_EQ(inLocale.plan, inC.plan);
    EXPECT_EQ(inLocale.messages, inC.messages);
    EXPECT_EQ(inLocale.chart, inC.chart);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, InAnyLocale,
    ::testing::Values(
        LocaleCase{"GermanTable",
                   "de_DE.UTF-8",
                   {"--format", "table", "--summary", "--shrinkage", "22.5"}},
        LocaleCase{"GermanRealStaffWithPatience",
                   "de_DE.UTF-8",
                   {"--fractional", "--patience", "90.5", "--max-abandon", "4.5", "--summary"}},
        LocaleCase{"FrenchAsaGoal",
                   "fr_FR.UTF-8",
                   {"--asa", "12.5", "--max-occupancy", "85.5", "--format", "table"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
