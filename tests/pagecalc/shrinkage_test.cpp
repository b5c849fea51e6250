// SPDX-License-Identifier: MIT
// The Shrinkage page's arithmetic: each rate unit, the hours each unit reads, what a fault
// gives, the caller's floating-point flags, and the total in extended precision.
#include "pagecalc/fieldtext.h"
#include "pagecalc/shrinkage.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

namespace {

using pagecalc::RateUnit;

struct UnitCase {
    const char *name;
    RateUnit unit;
    double amount;
    double week;
    double year;
    double percent;
};

// Rows print as their names, in test listings and failures.
void PrintTo(const UnitCase &row, std::ostream *out) {
    *out << row.name;
}

class ShrinkagePercentTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(ShrinkagePercentTest, MatchesThePage) {
    const UnitCase &c = GetParam();
    EXPECT_DOUBLE_EQ(pagecalc::ShrinkagePercent(c.unit, c.amount, c.week, c.year), c.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Units, ShrinkagePercentTest,
    ::testing::Values(
        UnitCase{"MinutesPerDayIgnoresWeek", RateUnit::MinutesPer8HourDay, 30, 37.5, 1950, 6.25},
        UnitCase{"MinutesPerDayWithZeroWeek", RateUnit::MinutesPer8HourDay, 30, 0, 0, 6.25},
        UnitCase{"MinutesPerWeek", RateUnit::MinutesPerWeek, 60, 40, 2080, 2.5},
        UnitCase{"HoursPerWeek", RateUnit::HoursPerWeek, 4, 40, 2080, 10},
        UnitCase{"HoursPerMonth", RateUnit::HoursPerMonth, 2, 40, 2080, 2 / (2080.0 / 12) * 100},
        UnitCase{"HoursPerYear", RateUnit::HoursPerYear, 56, 40, 2080, 56 / 2080.0 * 100},
        UnitCase{"WeeksPerYearAt40", RateUnit::WeeksPerYear, 2, 40, 2080, 40 * 2 / 2080.0 * 100},
        UnitCase{"WeeksPerYearAt37p5", RateUnit::WeeksPerYear, 2, 37.5, 1950,
                 37.5 * 2 / 1950.0 * 100},
        UnitCase{"ZeroWeekIsDivisionByZero", RateUnit::MinutesPerWeek, 60, 0, 0, 0},
        UnitCase{"ZeroYearIsDivisionByZero", RateUnit::HoursPerMonth, 2, 0, 0, 0},
        UnitCase{"ZeroOverZeroIsInvalid", RateUnit::HoursPerYear, 0, 0, 0, 0},
        UnitCase{"OverflowOfTheStoredPercent", RateUnit::HoursPerWeek, 1e300, 1e-300, 1, 0},
        UnitCase{"NegativeAmountKeepsSign", RateUnit::HoursPerWeek, -4, 40, 2080, -10},
        UnitCase{"NoSuchUnit", static_cast<RateUnit>(6), 30, 40, 2080, 0},
        UnitCase{"NoSelection", static_cast<RateUnit>(-1), 30, 40, 2080, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RateUnit, CaptionsInListOrder) {
    const char *const captions[] = {"Minutes per 8 Hr Day", "Minutes per Week", "Hours per Week",
                                    "Hours per Month",      "Hours per Year",   "Weeks per Year"};
    for (std::size_t i = 0; i < pagecalc::kRateUnits.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(pagecalc::kRateUnits[i]), i);
        EXPECT_EQ(pagecalc::RateUnitCaption(pagecalc::kRateUnits[i]), captions[i]);
    }
    EXPECT_EQ(pagecalc::RateUnitCaption(static_cast<RateUnit>(6)), "");
}

struct ReadsCase {
    const char *name;
    RateUnit unit;
    const char *reads; // 'w' for the week hours, 'y' for the year hours, in reading order
};

void PrintTo(const ReadsCase &row, std::ostream *out) {
    *out << row.name;
}

class HoursReadTest : public ::testing::TestWithParam<ReadsCase> {};

// The window reads the hours from its fields, and a read leaves its mark on a field: a unit
// reads only what it needs, the week before the year.
TEST_P(HoursReadTest, OnlyWhatTheUnitNeeds) {
    const ReadsCase &c = GetParam();
    std::string reads;
    const auto week = [&reads] {
        reads += 'w';
        return 40.0;
    };
    const auto year = [&reads] {
        reads += 'y';
        return 2080.0;
    };
    pagecalc::ShrinkagePercent(c.unit, 2, week, year);
    EXPECT_EQ(reads, c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Units, HoursReadTest,
    ::testing::Values(ReadsCase{"MinutesPerDay", RateUnit::MinutesPer8HourDay, ""},
                      ReadsCase{"MinutesPerWeek", RateUnit::MinutesPerWeek, "w"},
                      ReadsCase{"HoursPerWeek", RateUnit::HoursPerWeek, "w"},
                      ReadsCase{"HoursPerMonth", RateUnit::HoursPerMonth, "y"},
                      ReadsCase{"HoursPerYear", RateUnit::HoursPerYear, "y"},
                      ReadsCase{"WeeksPerYear", RateUnit::WeeksPerYear, "wy"},
                      ReadsCase{"NoSuchUnit", static_cast<RateUnit>(7), ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Flags the caller had stay set, a fault of the event raises none, and a flag the caller had
// is not taken for a fault of the event.
TEST(ShrinkagePercent, KeepsTheCallersFlags) {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_INEXACT);
    EXPECT_EQ(pagecalc::ShrinkagePercent(RateUnit::HoursPerWeek, 4, 0, 0), 0);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INEXACT);

    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_DIVBYZERO | FE_OVERFLOW);
    EXPECT_EQ(pagecalc::ShrinkagePercent(RateUnit::MinutesPer8HourDay, 30, 40, 2080), 6.25);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_DIVBYZERO | FE_OVERFLOW);
    std::feclearexcept(FE_ALL_EXCEPT);
}

// Reading the hours is part of the guarded computation: a fault there gives 0 too.
TEST(ShrinkagePercent, FaultWhileReadingTheHoursGivesZero) {
    const auto faultyWeek = [] {
        std::feraiseexcept(FE_INVALID);
        return 40.0;
    };
    EXPECT_EQ(pagecalc::ShrinkagePercent(RateUnit::HoursPerWeek, 4, faultyWeek, [] { return 0.0; }),
              0);
    EXPECT_EQ(std::fetestexcept(FE_INVALID), 0);
}

TEST(YearHours, FiftyTwoWeeksInExtendedPrecision) {
    EXPECT_EQ(pagecalc::YearHours(40), 2080);
    EXPECT_EQ(pagecalc::YearHours(37.333),
              static_cast<double>(static_cast<long double>(37.333) * 52));
    EXPECT_EQ(pagecalc::HeldValue(pagecalc::YearHours(37.333), 2), 1941.32);
}

TEST(ShrinkageTotal, AddsTheHeldPercentagesInExtendedPrecision) {
    // The start-up events as their fields hold them.
    const std::vector<double> startUp = {6.25, 1.15, 2.69, 3.85, 1.15, 1.15, 3.13, 3.13};
    EXPECT_EQ(pagecalc::HeldValue(pagecalc::ShrinkageTotal(startUp), 2), 22.5);
    // In doubles each 1 would be lost against 1e16; the extended sum keeps both.
    const std::vector<double> small = {1e16, 1, 1};
    EXPECT_EQ(pagecalc::ShrinkageTotal(small), 10000000000000002.0);
    EXPECT_EQ(pagecalc::ShrinkageTotal({}), 0);
}

} // namespace
