// SPDX-License-Identifier: MIT
// The interval grid of both commands' readers: HH:MM starts placed on days, a fall-back read as
// the next day or as descending rows, starts that must rise, one spacing of an allowed length.
#include "plan/inputerror.h"
#include "plan/intervalgrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using plan::GridFault;
using plan::GridLength;
using plan::GridRules;

constexpr std::int64_t kDay = plan::kMinutesPerDay;

// Rules of the forecast (a fall-back of at most 12 hours, a length under a day) and of the
// requirement (any fall-back, a length that divides a day).
constexpr GridRules kForecastClock{true, true, 720, GridLength::ShorterThanADay};
constexpr GridRules kForecastDated{false, true, 720, GridLength::ShorterThanADay};
constexpr GridRules kRequirementClock{true, true, kDay, GridLength::DividesADay};
constexpr GridRules kRequirementDated{false, true, kDay, GridLength::DividesADay};
constexpr GridRules kGivenLengthClock{true, false, kDay, GridLength::ShorterThanADay};

struct GridCase {
    const char *name;
    GridRules rules;
    std::vector<std::int64_t> starts;
    GridFault fault;
    std::size_t at;                   // the start at fault, or the count of starts
    std::vector<std::int64_t> placed; // the starts up to and with the one at fault
    std::int64_t spacing;
};

void PrintTo(const GridCase &row, std::ostream *out) {
    *out << row.name;
}

class GridWalk : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridWalk, PlacesTheStartsAndFindsTheFirstFault) {
    const GridCase &c = GetParam();
    plan::GridWalk grid(c.rules);
    std::vector<std::int64_t> starts = c.starts;
    std::size_t i = 0;
    GridFault fault = GridFault::None;
    for (; i < starts.size(); ++i)
        if ((fault = grid.Next(starts[i])) != GridFault::None) break;
    EXPECT_EQ(fault, c.fault);
    EXPECT_EQ(i, c.at);
    starts.resize(std::min(starts.size(), i + 1));
    EXPECT_EQ(starts, c.placed);
    EXPECT_EQ(grid.spacing(), c.spacing);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rules, GridWalk,
    ::testing::Values(
        GridCase{"ClockTimesRunPastMidnight", kForecastClock, {1380, 1410, 0, 30},
                 GridFault::None, 4, {1380, 1410, 1440, 1470}, 30},
        GridCase{"SeveralDaysOfClockTimes", kRequirementClock, {720, 0, 720, 0},
                 GridFault::None, 4, {720, 1440, 2160, 2880}, 720},
        GridCase{"DescendingClockTimesAreALongFallBack", kForecastClock, {480, 465},
                 GridFault::LongFallBack, 1, {480, 465 + kDay}, 0},
        GridCase{"AnyFallBackIsTheNextDay", kRequirementClock, {480, 465},
                 GridFault::BadLength, 1, {480, 465 + kDay}, 1425},
        GridCase{"GivenLengthTakesAnyFallBack", kGivenLengthClock, {480, 465, 600},
                 GridFault::None, 3, {480, 465 + kDay, 600 + kDay}, 0},
        GridCase{"RepeatedClockTimeIsNotLater", kRequirementClock, {480, 480},
                 GridFault::NotLater, 1, {480, 480}, 0},
        GridCase{"EarlierDateIsNotLater", kForecastDated, {2000, 1985},
                 GridFault::NotLater, 1, {2000, 1985}, 0},
        GridCase{"UnevenStep", kForecastClock, {480, 495, 525},
                 GridFault::Uneven, 2, {480, 495, 525}, 15},
        GridCase{"GivenLengthNeedsOnlyRisingStarts", kGivenLengthClock, {480, 495, 525},
                 GridFault::None, 3, {480, 495, 525}, 0},
        GridCase{"ADayApartIsTooLongToInfer", kForecastDated, {0, kDay},
                 GridFault::BadLength, 1, {0, kDay}, kDay},
        GridCase{"ADayApartDividesADay", kRequirementDated, {0, kDay, 2 * kDay},
                 GridFault::None, 3, {0, kDay, 2 * kDay}, kDay},
        GridCase{"TwoDaysApartDoNotDivideADay", kRequirementDated, {0, 2 * kDay},
                 GridFault::BadLength, 1, {0, 2 * kDay}, 2 * kDay},
        GridCase{"SevenMinutesDoNotDivideADay", kRequirementClock, {0, 7},
                 GridFault::BadLength, 1, {0, 7}, 7},
        GridCase{"SevenMinutesAreShorterThanADay", kForecastClock, {0, 7, 14},
                 GridFault::None, 3, {0, 7, 14}, 7},
        GridCase{"DatesBefore1970", kRequirementDated, {-kDay, -kDay + 15, -kDay + 30},
                 GridFault::None, 3, {-kDay, -kDay + 15, -kDay + 30}, 15},
        GridCase{"OneStartBreaksNothing", kForecastClock, {480},
                 GridFault::None, 1, {480}, 0}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

// The starts of a file are all HH:MM or all date-times; a date-time with an offset is read at
// UTC by the planner and at its clock time by the roster.
TEST(ReadStartCell, FirstRowSetsTheKindAndTheOffsetIsReadAsAsked) {
    const auto read = [](const std::string &text, bool first, bool &clockTimes,
                         plan::StartClock clock = plan::StartClock::Utc) {
        return plan::ReadStartCell({text, 3}, "day.csv", 7, first, clockTimes, clock);
    };
    bool clockTimes = false;
    EXPECT_EQ(read("08:30", true, clockTimes), 510);
    EXPECT_TRUE(clockTimes);
    EXPECT_EQ(read("23:45:00", false, clockTimes), 1425);
    const std::int64_t march2 = 20514 * kDay; // 2026-03-02T00:00 in minutes since 1970
    EXPECT_EQ(read("2026-03-02T08:30+01:00", true, clockTimes), march2 + 450);
    EXPECT_FALSE(clockTimes);
    EXPECT_EQ(read("2026-03-02T08:30+01:00", false, clockTimes, plan::StartClock::Local),
              march2 + 510);
    EXPECT_EQ(read("2026-03-02 08:30:00Z", false, clockTimes, plan::StartClock::Local),
              march2 + 510);

    const auto fault = [&](const std::string &text, bool first) {
        try {
            read(text, first, clockTimes);
        } catch (const plan::InputError &e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    clockTimes = false;
    EXPECT_EQ(fault("08:45", false), "day.csv, line 7, column 3: expected the interval start as a "
                                     "date-time like the rows above, found \"08:45\"");
    clockTimes = true;
    EXPECT_EQ(fault("2026-03-02T08:45", false),
              "day.csv, line 7, column 3: expected the interval start as HH:MM like the rows "
              "above, found \"2026-03-02T08:45\"");
    EXPECT_EQ(fault("8am", true), "day.csv, line 7, column 3: expected the interval start as "
                                  "HH:MM or an ISO 8601 date-time such as 2026-03-02T08:30, found "
                                  "\"8am\"");
}

} // namespace
