// SPDX-License-Identifier: MIT
// The roster model as a whole: rosters planted in a requirement are found again at no higher
// cost, a day without breaks costs what its linear relaxation costs, breaks fall inside their
// windows, shift types work their days and keep their counts, the fit objective weighs under
// against over, a stopped search says its gap, and one input gives one roster.
#include "rostercase.h"

#include "plan/forecast.h"
#include "roster/report.h"
#include "roster/solver.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using roster::Objective;
using roster::SolveStatus;

// Covering: no interval under, with the cost objective, where a shift type works.
void ExpectCovered(const roster::Roster &r) {
    for (std::size_t t = 0; t < r.cover.size(); ++t)
        EXPECT_GE(r.cover[t].working, r.cover[t].required) << "interval " << t;
}

// ---- Planted rosters -------------------------------------------------------------------

struct PlantedCase {
    const char *name;
    std::vector<roster::ShiftType> types;
    double fraction; // taken off each interval's requirement: fractions are met by whole agents
    unsigned seed;
};

class Planted : public ::testing::TestWithParam<PlantedCase> {};

// A requirement made from a known roster is covered at no more than that roster's cost.
TEST_P(Planted, CoveredAtNoHigherCost) {
    const PlantedCase &c = GetParam();
    const roster::Requirement empty = ClockRequirement(std::vector<double>(96, 0));
    const roster::Model model = roster::BuildModel(empty, c.types, "shifts.csv", std::nullopt);
    std::mt19937 random(c.seed);
    std::uniform_int_distribution<std::size_t> pick(0, model.placements.size() - 1);
    std::uniform_int_distribution<int> count(1, 4);
    std::vector<double> agents(96, 0);
    double plantedCost = 0;
    for (int k = 0; k < 25; ++k) {
        const std::size_t p = pick(random);
        const int n = count(random);
        const roster::ShiftType &s = c.types[static_cast<std::size_t>(model.placements[p].type)];
        plantedCost += n * s.PaidHours() * s.costPerHour;
        for (const roster::Span &span : model.work[p])
            for (int t = span.first; t < span.end; ++t)
                agents[static_cast<std::size_t>(t)] += n;
    }
    for (double &a : agents)
        a = std::max(0.0, a - c.fraction);
    const roster::Roster r = Plan(ClockRequirement(agents), c.types);
    ASSERT_EQ(r.status, SolveStatus::Optimal);
    ExpectCovered(r);
    EXPECT_LE(r.paidCost, plantedCost + 1e-9);
    EXPECT_NEAR(r.objectiveValue, r.paidCost, 1e-9);
}

const std::vector<roster::ShiftType> kNoBreaks = {
    Shift("Long", "06:00", "14:00", 15, 480),
    Shift("Short", "07:00", "18:00", 30, 240, 0, 0, 0, 1.2)};
const std::vector<roster::ShiftType> kWithBreaks = {
    Shift("Full", "06:00", "13:00", 15, 510, 30, 150, 300),
    Shift("Six", "07:00", "16:00", 30, 375, 15, 120, 240, 1.05),
    Shift("Four", "08:00", "19:00", 60, 240, 0, 0, 0, 1.15)};

INSTANTIATE_TEST_SUITE_P(Rosters, Planted,
                         ::testing::Values(PlantedCase{"NoBreaks", kNoBreaks, 0, 1},
                                           PlantedCase{"NoBreaksAgain", kNoBreaks, 0, 2},
                                           PlantedCase{"Breaks", kWithBreaks, 0, 3},
                                           PlantedCase{"BreaksAgain", kWithBreaks, 0, 4},
                                           PlantedCase{"FractionalRequirement", kWithBreaks, 0.4,
                                                       5}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- The integral relaxation ------------------------------------------------------------

class Relaxation : public ::testing::TestWithParam<unsigned> {};

// Without breaks each shift works consecutive intervals: the covering matrix is an interval
// matrix, totally unimodular, so the linear relaxation's optimum is already a roster. A model
// that covered the wrong intervals, or mispriced a shift, would part the two.
TEST_P(Relaxation, DayWithoutBreaksCostsItsRelaxation) {
    std::mt19937 random(GetParam());
    std::uniform_int_distribution<int> step(-3, 3);
    std::vector<double> agents(96, 0);
    int level = 5;
    for (int t = 24; t < 88; ++t) {
        level = std::clamp(level + step(random), 0, 30);
        agents[static_cast<std::size_t>(t)] = level;
    }
    const std::vector<roster::ShiftType> types = {
        Shift("Eight", "06:00", "14:00", 15, 480),
        Shift("Six", "06:00", "16:00", 15, 360, 0, 0, 0, 1.1),
        Shift("Four", "06:00", "18:00", 30, 240, 0, 0, 0, 1.25)};
    const roster::Requirement requirement = ClockRequirement(agents);
    const roster::Model model = roster::BuildModel(requirement, types, "shifts.csv", std::nullopt);
    roster::SolveOptions lp;
    lp.relaxed = true;
    const roster::Solution relaxed = roster::Solve(model, types, agents, lp);
    const roster::Solution whole = roster::Solve(model, types, agents, {});
    ASSERT_EQ(relaxed.status, SolveStatus::Optimal);
    ASSERT_EQ(whole.status, SolveStatus::Optimal);
    EXPECT_NEAR(whole.objective, relaxed.objective, 1e-6);
    EXPECT_GT(whole.objective, 0);
}

INSTANTIATE_TEST_SUITE_P(Days, Relaxation, ::testing::Values(11u, 12u, 13u, 14u));

// ---- Break windows ----------------------------------------------------------------------

struct BreakCase {
    const char *name;
    int earliest, latest; // the window, minutes after the 08:00 start
    int dip;              // the one interval of the four hours that needs nobody
    int agents;           // on the roster
};

class BreakWindow : public ::testing::TestWithParam<BreakCase> {};

// One agent covers four hours with a dip in them when the dip lies in the break's window:
// the break falls there. Outside the window two agents take turns.
TEST_P(BreakWindow, BreakFallsOnTheDipOnlyInsideTheWindow) {
    const BreakCase &c = GetParam();
    std::vector<double> agents = Block(1, 480, 720);
    agents[static_cast<std::size_t>((480 + c.dip) / 15)] = 0;
    const std::vector<roster::ShiftType> types = {
        Shift("Four", "08:00", "08:00", 15, 240, 15, c.earliest, c.latest)};
    const roster::Roster r = Plan(ClockRequirement(agents), types);
    ASSERT_EQ(r.status, SolveStatus::Optimal);
    ExpectCovered(r);
    EXPECT_EQ(r.agents, c.agents);
    for (const roster::RosterLine &line : r.lines) {
        const int offset = r.model.placements[static_cast<std::size_t>(line.placement)].breakOffset;
        EXPECT_GE(offset, c.earliest);
        EXPECT_LE(offset, c.latest);
        if (c.agents == 1) {
            EXPECT_EQ(offset, c.dip);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, BreakWindow,
                         ::testing::Values(BreakCase{"Inside", 60, 120, 90, 1},
                                           BreakCase{"AtTheEarliest", 60, 120, 60, 1},
                                           BreakCase{"AtTheLatest", 60, 120, 120, 1},
                                           BreakCase{"BeforeTheWindow", 60, 120, 45, 2},
                                           BreakCase{"AfterTheWindow", 60, 120, 135, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Days of the week ----------------------------------------------------------------------

// A week from Monday 2026-03-02, one agent from 09:00 to 17:00 every day: each day takes the
// cheapest shift type that works on it.
TEST(Days, EachDayTakesTheShiftTypesThatWorkOnIt) {
    roster::Requirement r;
    r.source = "week.csv";
    r.intervalMinutes = 60;
    std::int64_t monday = 0;
    bool clock = false;
    ASSERT_TRUE(plan::ParseStart("2026-03-02T00:00", monday, clock));
    for (int h = 0; h < 7 * 24; ++h) {
        const double need = h % 24 >= 9 && h % 24 < 17 ? 1 : 0;
        r.rows.push_back({std::to_string(h), monday + h * 60, need, h + 2, 2});
    }
    std::vector<roster::ShiftType> types = {Shift("Weekday", "09:00", "09:00", 60, 480, 0, 0, 0, 1),
                                            Shift("Weekend", "09:00", "09:00", 60, 480, 0, 0, 0, 2),
                                            Shift("Any", "09:00", "09:00", 60, 480, 0, 0, 0, 3)};
    types[0].days = *roster::ParseDays("Mon-Fri");
    types[1].days = *roster::ParseDays("Sat,Sun");
    const roster::Roster week = Plan(r, types);
    ASSERT_EQ(week.status, SolveStatus::Optimal);
    const std::string csv = roster::RosterCsv(r, week);
    EXPECT_EQ(csv, std::string(roster::kRosterHeader) +
                       "\n2026-03-02,Weekday,09:00,17:00,,1\n2026-03-03,Weekday,09:00,17:00,,1\n"
                       "2026-03-04,Weekday,09:00,17:00,,1\n2026-03-05,Weekday,09:00,17:00,,1\n"
                       "2026-03-06,Weekday,09:00,17:00,,1\n2026-03-07,Weekend,09:00,17:00,,1\n"
                       "2026-03-08,Weekend,09:00,17:00,,1\n");
}

struct DaysCase {
    const char *name;
    const char *text;
    int bits; // -1: refused
};

class DaysText : public ::testing::TestWithParam<DaysCase> {};

TEST_P(DaysText, ReadsNamesAndRanges) {
    const auto days = roster::ParseDays(GetParam().text);
    if (GetParam().bits < 0) {
        EXPECT_FALSE(days.has_value());
    } else {
        EXPECT_EQ(days.value_or(0), GetParam().bits);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DaysText,
    ::testing::Values(DaysCase{"Blank", " ", 0x7F}, DaysCase{"Weekdays", "Mon-Fri", 0x1F},
                      DaysCase{"Weekend", "Sat, Sun", 0x60},
                      DaysCase{"WrapsPastSunday", "fri-MON", 0x71},
                      DaysCase{"FullNames", "Tuesday,Thursday", 0x0A},
                      DaysCase{"OneDay", "Wed", 0x04}, DaysCase{"Misspelt", "Mon-Fry", -1},
                      DaysCase{"OpenRange", "Mon-", -1}, DaysCase{"TwoLetters", "Mo", -1},
                      DaysCase{"EmptyItem", "Mon,,Tue", -1}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Counts per day -------------------------------------------------------------------------

struct CountsCase {
    const char *name;
    double required; // agents from 09:00 to 17:00
    std::optional<int> cheapMin, cheapMax, dearMin, dearMax;
    int cheap, dear; // agents on the roster
    int intervalsUnder;
};

class Counts : public ::testing::TestWithParam<CountsCase> {};

TEST_P(Counts, BoundTheAgentsOfAShiftTypePerDay) {
    const CountsCase &c = GetParam();
    std::vector<roster::ShiftType> types = {Shift("Cheap", "09:00", "09:00", 15, 480),
                                            Shift("Dear", "09:00", "09:00", 15, 480, 0, 0, 0, 2)};
    types[0].minCount = c.cheapMin;
    types[0].maxCount = c.cheapMax;
    types[1].minCount = c.dearMin;
    types[1].maxCount = c.dearMax;
    const roster::Roster r = Plan(ClockRequirement(Block(c.required, 540, 1020)), types);
    ASSERT_EQ(r.status, SolveStatus::Optimal);
    EXPECT_EQ(AgentsOn(r, "Cheap"), c.cheap);
    EXPECT_EQ(AgentsOn(r, "Dear"), c.dear);
    EXPECT_EQ(r.intervalsUnder, c.intervalsUnder);
    EXPECT_EQ(r.countsShort, c.intervalsUnder > 0);
    EXPECT_EQ(r.intervalsUncoverable, 0);
}

INSTANTIATE_TEST_SUITE_P(
    PerDay, Counts,
    ::testing::Values(CountsCase{"None", 2, {}, {}, {}, {}, 2, 0, 0},
                      CountsCase{"MaxMovesToDearer", 2, {}, 1, {}, {}, 1, 1, 0},
                      CountsCase{"MinAddsAgents", 2, {}, {}, 3, {}, 0, 3, 0},
                      CountsCase{"MinAndMaxTogether", 3, 1, 1, {}, {}, 1, 2, 0},
                      CountsCase{"MaximaLeaveIntervalsShort", 5, {}, 2, {}, 1, 2, 1, 32},
                      CountsCase{"NothingAllowed", 1, {}, 0, {}, 0, 0, 0, 32}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The fit objective ----------------------------------------------------------------------

struct FitCase {
    const char *name;
    std::vector<double> agents;
    Objective objective;
    double under, over; // weights
    int rostered;
};

class Fit : public ::testing::TestWithParam<FitCase> {};

// An eight-hour shift against four hours of need: cost covers them; fit leaves them when an
// hour over weighs more than an hour under, and covers them otherwise.
TEST_P(Fit, WeighsUnderAgainstOver) {
    const FitCase &c = GetParam();
    roster::SolveOptions options;
    options.objective = c.objective;
    options.underWeight = c.under;
    options.overWeight = c.over;
    const roster::Roster r =
        Plan(ClockRequirement(c.agents), {Shift("Eight", "09:00", "09:00", 15, 480)}, options);
    ASSERT_EQ(r.status, SolveStatus::Optimal);
    EXPECT_EQ(r.agents, c.rostered);
    double under = 0, over = 0;
    for (const auto &i : r.cover) {
        under += i.under * 0.25;
        over += i.over * 0.25;
    }
    if (c.objective == Objective::Fit) {
        EXPECT_NEAR(r.objectiveValue, c.under * under + c.over * over, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Weights, Fit,
    ::testing::Values(
        FitCase{"CostCovers", Block(1, 540, 780), Objective::Cost, 1, 1, 1},
        FitCase{"UnderWeighsMore", Block(1, 540, 780), Objective::Fit, 2, 1, 1},
        FitCase{"OverWeighsMore", Block(1, 540, 780), Objective::Fit, 1, 2, 0},
        FitCase{"FractionLeftUnder", Block(0.4, 540, 1020), Objective::Fit, 1, 1, 0},
        FitCase{"FractionCoveredByCost", Block(0.4, 540, 1020), Objective::Cost, 1, 1, 1},
        FitCase{"TwoAgentsForMoreThanOneAndAHalf", Block(1.6, 540, 1020), Objective::Fit, 1, 1, 2}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- A stopped search, and one roster per input ------------------------------------------

// Days of uneven need under shift types with wide break windows.
roster::Requirement Uneven(unsigned seed, int days) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> need(3, 40);
    std::vector<double> agents(static_cast<std::size_t>(96 * days), 0);
    for (int d = 0; d < days; ++d)
        for (int t = 24; t < 88; ++t)
            agents[static_cast<std::size_t>(96 * d + t)] = need(random);
    return ClockRequirement(agents);
}

const std::vector<roster::ShiftType> kWideBreaks = {
    Shift("A", "06:00", "13:30", 15, 510, 30, 120, 360),
    Shift("B", "06:00", "16:00", 15, 375, 15, 90, 240, 1.07),
    Shift("C", "06:00", "18:00", 15, 240, 0, 0, 0, 1.13)};

// A search stopped at its first roster (as at a time limit, but the same on every machine)
// writes that roster and says how far from the optimum it may be.
TEST(Limit, StoppedSearchReportsItsGap) {
    roster::SolveOptions options;
    options.maxSolutions = 1;
    const roster::Requirement r = Uneven(2, 7);
    const roster::Roster stopped = Plan(r, kWideBreaks, options);
    ASSERT_EQ(stopped.status, SolveStatus::Stopped);
    ExpectCovered(stopped);
    EXPECT_GT(stopped.Gap(), 0);
    EXPECT_LT(stopped.bound, stopped.objectiveValue);
    EXPECT_NEAR(stopped.Gap(), (stopped.objectiveValue - stopped.bound) / stopped.objectiveValue,
                1e-12);
    EXPECT_NE(
        roster::SummaryText(r, stopped)
            .find("stopped at the limit before proving the optimum; " + roster::GapText(stopped)),
        std::string::npos);
}

TEST(Determinism, OneInputGivesOneRoster) {
    const roster::Requirement r = Uneven(8, 1);
    const std::string first = roster::RosterCsv(r, Plan(r, kWideBreaks));
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(roster::RosterCsv(r, Plan(r, kWideBreaks)), first) << "run " << run;
}

} // namespace
