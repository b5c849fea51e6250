// SPDX-License-Identifier: MIT
// The interval grid of both commands' readers: HH:MM starts placed on days, a fall-back read as
// the next day or as descending rows, starts that must rise, one spacing of an allowed length.
#include "plan/intervalgrid.h"

#include <gtest/gtest.h>

#include <cstdint>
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

INSTANTIATE_TEST_SUITE_P(
    Rules, GridWalk,
    ::testing::Values(
        GridCase{"ClockTimesRunPastMidnight",
                 kForecastClock,
                 {1380, 1410, 0, 30},
                 GridFault::None,
                 4,
                 {1380, 1410, 1440, 1470},
                 30},
        GridCase{"SeveralDaysOfClockTimes",
                 kRequirementClock,
                 {720, 0, 720, 0},
                 GridFault::None,
                 4,
                 {720, 1440, 2160, 2880},
                 720},
        GridCase{"DescendingClockTimesAreALongFallBack",
                 kForecastClock,
                 {480, 465},
                 GridFault::LongFallBack,
                 1,
                 {480, 465 + kDay},
                 0},
        GridCase{"AnyFallBackIsTheNextDay",
                 kRequirementClock,
                 {480, 465},
                 GridFault::BadLength,
                 1,
                 {480, 465 + kDay},
                 1425},
        GridCase{"GivenLengthTakesAnyFallBack",
                 kGivenLengthClock,
                 {480, 465, 600},
                 GridFault::None,
                 3,
                 {480, 465 + kDay, 600 + kDay},
                 0},
        GridCase{"RepeatedClockTimeIsNotLater",
                 kRequirementClock,
                 {480, 480},
                 GridFault::NotLater,
                 1,
                 {480, 480},
                 0},
        GridCase{"EarlierDateIsNotLater",
                 kForecastDated,
                 {2000, 1985},
                 GridFault::NotLater,
                 1,
                 {2000, 1985},
                 0},
        GridCase{"UnevenStep",
                 kForecastClock,
                 {480, 495, 525},
                 GridFault::Uneven,
                 2,
                 {480, 495, 525},
                 15},
        GridCase{"GivenLengthNeedsOnlyRisingStarts",
                 kGivenLengthClock,
                 {480, 495, 525},
                 GridFault::None,
                 3,
                 {480, 495, 525},
                 0},
        GridCase{"ADayApartIsTooLongToInfer",
                 kForecastDated,
                 {0, kDay},
                 GridFault::BadLength,
                 1,
                 {0, kDay},
                 kDay},
        GridCase{"ADayApartDividesADay",
                 kRequirementDated,
                 {0, kDay, 2 * kDay},
                 GridFault::None,
                 3,
                 {0, kDay, 2 * kDay},
                 kDay},
        GridCase{"TwoDaysApartDoNotDivideADay",
                 kRequirementDated,
                 {0, 2 * kDay},
                 GridFault::BadLength,
                 1,
                 {0, 2 * kDay},
                 2 * kDay},
        GridCase{"SevenMinutesDoNotDivideADay",
                 kRequirementClock,
                 {0, 7},
                 GridFault::BadLength,
                 1,
                 {0, 7},
                 7},
        GridCase{"SevenMinutesAreShorterThanADay",
                 kForecastClock,
                 {0, 7, 14},
                 GridFault::None,
                 3,
                 {0, 7, 14},
                 7},
        GridCase{"DatesBefore1970",
                 kRequirementDated,
                 {-kDay, -kDay + 15, -kDay + 30},
                 GridFault::None,
                 3,
                 {-kDay, -kDay + 15, -kDay + 30},
                 15},
        GridCase{"OneStartBreaksNothing", kForecastClock, {480}, GridFault::None, 1, {480}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
