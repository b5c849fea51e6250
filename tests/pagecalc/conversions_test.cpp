// SPDX-License-Identifier: MIT
// Between the pages' fields and trf1: the Agents page's load of an interval (100 calls in 30
// minutes at 180 seconds: 200 calls per hour, 10 Erlangs), percentages and fractions, and the
// staff of 0 that counts as one agent.
#include "pagecalc/conversions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace {

std::string describe(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g (%a)", static_cast<double>(value),
                  static_cast<double>(value));
    return text;
}

// Same IEEE bit pattern: the page stores singles, so a one-ulp miss is a different answer.
testing::AssertionResult SameBits(float expected, float actual) {
    if (std::bit_cast<std::uint32_t>(expected) == std::bit_cast<std::uint32_t>(actual))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "expected " << describe(expected) << "\n  computed " << describe(actual);
}

struct LoadCase {
    const char *name;
    float calls;
    std::int32_t aht;
    std::int32_t minutes;
    std::int32_t handleTime;
    float callsPerHour;
    double workload;
};

// Rows print as their names, in test listings and failures.
void PrintTo(const LoadCase &row, std::ostream *out) {
    *out << row.name;
}

class AgentsPageLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(AgentsPageLoadTest, ConvertsAsTheAgentsPage) {
    const LoadCase &c = GetParam();
    const pagecalc::AgentsLoad load = pagecalc::AgentsPageLoad(c.calls, c.aht, c.minutes);
    EXPECT_EQ(load.handleTime, c.handleTime);
    EXPECT_TRUE(SameBits(c.callsPerHour, load.callsPerHour));
    EXPECT_DOUBLE_EQ(load.workload, c.workload);
}

INSTANTIATE_TEST_SUITE_P(
    AgentsPage, AgentsPageLoadTest,
    ::testing::Values(LoadCase{"ReferenceLoad", 100, 180, 30, 180, 200, 10},
                      LoadCase{"QuarterHour", 50, 180, 15, 180, 200, 10},
                      LoadCase{"ZeroAhtCountsAsOneSecond", 3600, 0, 60, 1, 3600, 1},
                      LoadCase{"ZeroIntervalGivesNoCalls", 100, 180, 0, 180, 0, 0},
                      LoadCase{"NegativeIntervalGivesNoCalls", 100, 180, -5, 180, 0, 0},
                      LoadCase{"NoCalls", 0, 180, 30, 180, 0, 0},
                      // 60 / 7 is taken in extended precision before the product is stored.
                      LoadCase{"SevenMinutes", 7, 240, 7, 240, 60, 4},
                      // The calls arrive as a single: 16777217 typed is 16777216.
                      LoadCase{"CallsBeyondSinglePrecision", 16777217.0f, 3600, 60, 3600, 16777216,
                               16777216}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PercentToFraction, DividesInExtendedPrecisionThenStoresASingle) {
    EXPECT_TRUE(SameBits(0.8f, pagecalc::PercentToFraction(80)));
    EXPECT_TRUE(SameBits(0.125f, pagecalc::PercentToFraction(12.5)));
    EXPECT_TRUE(SameBits(static_cast<float>(99.95L / 100), pagecalc::PercentToFraction(99.95)));
    EXPECT_TRUE(SameBits(-0.01f, pagecalc::PercentToFraction(-1)));
}

TEST(FractionToPercent, ShowsTheSingleUnrounded) {
    // 0.8f is 0.800000011920928955078125: its percentage is exact in a double.
    EXPECT_EQ(pagecalc::FractionToPercent(0.8f), 80.0000011920928955078125);
    EXPECT_EQ(pagecalc::FractionToPercent(1.0f), 100);
    EXPECT_EQ(pagecalc::FractionToPercent(0.0f), 0);
}

TEST(AtLeastOneAgent, OnlyZeroCountsAsOne) {
    EXPECT_EQ(pagecalc::AtLeastOneAgent(0.0f), 1.0f);
    EXPECT_EQ(pagecalc::AtLeastOneAgent(-0.0f), 1.0f);
    EXPECT_EQ(pagecalc::AtLeastOneAgent(0.5f), 0.5f);
    EXPECT_EQ(pagecalc::AtLeastOneAgent(13.0f), 13.0f);
}

} // namespace
