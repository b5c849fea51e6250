// SPDX-License-Identifier: MIT
// korvan-roster's model built and solved to proven optimality: a day of 96 intervals with
// about 500 shift starts and break placements, the same shift types over a week of 672
// intervals, and a week of uneven need, also under shift types with wide break windows (about
// 1,000 placements a day) that the root of the search does not close. The requirement is the
// example week's (korvan-plan's plan of a forecast week).
#include "roster/requirement.h"
#include "roster/roster.h"
#include "roster/shifts.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <sstream>

namespace {

// Six shift types of one day: 117 + 117 + 81 + 153 + 21 + 10 = 499 placements.
constexpr const char *kDayTypes =
    "name,first_start,last_start,start_step_minutes,length_minutes,break_minutes,"
    "break_earliest_minutes,break_latest_minutes,min_count,max_count,cost_per_hour\n"
    "Early,06:00,09:00,15,510,30,180,300,,,1\n"
    "Day,09:00,12:00,15,510,30,180,300,,,1\n"
    "Late,12:00,14:00,15,510,30,210,330,,,1\n"
    "Six-hour,07:00,15:00,30,375,15,120,240,,,1.05\n"
    "Part-time,07:00,17:00,30,240,0,,,,15,1.15\n"
    "Night,21:00,22:00,60,600,60,240,300,2,,1.25\n";

// Three shift types with break windows of four hours: 527 + 451 + 49 placements a day.
constexpr const char *kWideBreakTypes =
    "name,first_start,last_start,start_step_minutes,length_minutes,break_minutes,"
    "break_earliest_minutes,break_latest_minutes,cost_per_hour\n"
    "A,06:00,13:30,15,510,30,120,360,1\n"
    "B,06:00,16:00,15,375,15,90,240,1.07\n"
    "C,06:00,18:00,15,240,0,,,1.13\n";

std::vector<roster::ShiftType> Types(const char *text) {
    std::istringstream in(text);
    return roster::ReadShiftTypes(in, "bench-shifts.csv");
}

roster::Requirement ExampleWeek(std::size_t intervals) {
    std::ifstream in(KORVAN_EXAMPLES_DIR "/requirement-week.csv", std::ios::binary);
    roster::Requirement r = roster::ReadRequirement(in, "requirement-week.csv", "");
    r.rows.resize(std::min(intervals, r.rows.size()));
    return r;
}

// The example week with each working interval's need drawn at random from 3 to 40 agents.
roster::Requirement UnevenWeek() {
    roster::Requirement r = ExampleWeek(672);
    std::mt19937 random(2);
    std::uniform_int_distribution<int> need(3, 40);
    for (auto &row : r.rows) {
        const std::int64_t ofDay = row.minute % roster::kMinutesPerDay;
        row.agents = ofDay >= 360 && ofDay < 1320 ? need(random) : 0;
    }
    return r;
}

void Solve(benchmark::State &state, const roster::Requirement &r, const char *shiftTypes) {
    const std::vector<roster::ShiftType> types = Types(shiftTypes);
    roster::SolveOptions options;
    options.timeLimitSeconds = 600;
    for (auto _ : state) {
        const roster::Roster roster = roster::PlanRoster(r, types, "bench-shifts.csv", options);
        if (roster.status != roster::SolveStatus::Optimal)
            state.SkipWithError("not proven optimal");
        state.counters["placements"] = static_cast<double>(roster.model.placements.size());
        state.counters["intervals"] = static_cast<double>(r.rows.size());
        state.counters["paid_cost"] = roster.paidCost;
        state.counters["gap"] = roster.Gap();
        benchmark::DoNotOptimize(roster.lines.data());
    }
}

void BM_Day(benchmark::State &state) {
    Solve(state, ExampleWeek(96), kDayTypes);
}

void BM_Week(benchmark::State &state) {
    Solve(state, ExampleWeek(672), kDayTypes);
}

void BM_UnevenWeek(benchmark::State &state) {
    Solve(state, UnevenWeek(), kDayTypes);
}

void BM_UnevenWeekWideBreaks(benchmark::State &state) {
    Solve(state, UnevenWeek(), kWideBreakTypes);
}

} // namespace

BENCHMARK(BM_Day)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Week)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnevenWeek)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnevenWeekWideBreaks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_MAIN();
