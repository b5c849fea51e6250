// SPDX-License-Identifier: MIT
// The planner's output on the sample day, byte for byte as recorded in golden/: the options
// that plan with lines, redials or another service-level definition leave every plan made
// without them exactly as it was.
#include "folderfiles.h"
#include "plan/cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Golden(const std::string &name) {
    std::ifstream in(std::string(KORVAN_GOLDEN_DIR "/") + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A recorded run: its arguments ({examples} stands for the sample folder, {dir} for the
// test's own), its standard output in <name>.txt and standard error, when any, in <name>.err.
struct GoldenCase {
    const char *name;
    std::vector<std::string> args;
    const char *chart = nullptr; // a chart written to {dir}, recorded as golden/<chart>
};

void PrintTo(const GoldenCase &c, std::ostream *out) {
    *out << c.name;
}

class GoldenRun : public ::testing::TestWithParam<GoldenCase>, public FolderFiles {
protected:
    void SetUp() override { MakeFolder("korvan-plan-golden"); }
    void TearDown() override { RemoveFolder(); }

    std::vector<std::string> Expanded(std::vector<std::string> args) const {
        for (auto &arg : args) {
            for (const auto &[key, value] :
                 {std::pair<std::string, std::string>{"{examples}", KORVAN_EXAMPLES_DIR},
                  {"{dir}", dir.string()}})
                if (const auto at = arg.find(key); at != std::string::npos)
                    arg.replace(at, key.size(), value);
        }
        return args;
    }
};

TEST_P(GoldenRun, MatchesTheRecordedOutput) {
    const GoldenCase &c = GetParam();
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(plan::RunPlanner(Expanded(c.args), in, out, err), plan::kExitOk) << err.str();
    EXPECT_EQ(out.str(), Golden(std::string(c.name) + ".txt"));
    EXPECT_EQ(err.str(), Golden(std::string(c.name) + ".err"));
    if (c.chart) {
        EXPECT_EQ(Read(c.chart), Golden(c.chart));
    }
}

INSTANTIATE_TEST_SUITE_P(
    SampleDay, GoldenRun,
    ::testing::Values(
        GoldenCase{"default", {"{examples}/forecast-day.csv"}},
        GoldenCase{"table", {"--format", "table", "{examples}/forecast-day.csv"}},
        GoldenCase{"profile_summary",
                   {"--summary", "--shrinkage-profile", "{examples}/shrinkage-profile.csv",
                    "{examples}/forecast-day.csv"}},
        GoldenCase{"patience",
                   {"--patience", "120", "--sl", "90/15", "--max-abandon", "5",
                    "{examples}/forecast-day.csv"}},
        GoldenCase{"patience_table",
                   {"--format", "table", "--patience", "90", "--asa", "30", "--max-occupancy", "85",
                    "{examples}/forecast-day.csv"}},
        GoldenCase{"fractional",
                   {"--fractional", "--shrinkage", "22.5", "{examples}/forecast-day.csv"}},
        GoldenCase{"fractional_patience",
                   {"--fractional", "--patience", "60", "--format", "table",
                    "{examples}/forecast-day.csv"}},
        GoldenCase{"chart",
                   {"--chart", "{dir}/chart.svg", "-o", "{dir}/plan.csv", "--patience", "120",
                    "{examples}/forecast-day.csv"},
                   "chart.svg"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
