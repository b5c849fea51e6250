// SPDX-License-Identifier: MIT
// Timings of the queueing library. ErlangA from 10 to 100,000 agents at a load of 95 % of the
// agents (the series are longest near full load) with an AHT of 180 s, patience of 120 s and
// an answer time of 20 s; a second family uses an hour of patience in overload. ErlangX and
// LeastLines at 1,000 agents with 1,500 lines and redials. The least-staff search for 80 % in
// 20 s side by side with one evaluation at the staff it finds and with the search it replaced
// (counter "evaluations": ErlangA calls per search).
#include "queueing/queueing.h"
#include "queueing/staffsearch.h"

#include "todaysearch.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kHandle = 180;
constexpr double kPatience = 120;

double callsFor(double erlangs) {
    return erlangs * 3600 / kHandle;
}

void ErlangA(benchmark::State &state) {
    const double n = static_cast<double>(state.range(0));
    const double calls = callsFor(0.95 * n);
    for (auto _ : state)
        benchmark::DoNotOptimize(queueing::ErlangA(n, calls, kHandle, kPatience, 20));
}
BENCHMARK(ErlangA)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void ErlangA_overload_hour_patience(benchmark::State &state) {
    const double n = static_cast<double>(state.range(0));
    const double calls = callsFor(1.2 * n);
    for (auto _ : state)
        benchmark::DoNotOptimize(queueing::ErlangA(n, calls, kHandle, 3600, 20));
}
BENCHMARK(ErlangA_overload_hour_patience)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// 1,000 agents, 1,500 lines, half of those who hang up or find the lines busy call again; the
// argument is the first attempts' load in percent of the agents.
void ErlangX_lines_redials(benchmark::State &state) {
    const double calls = callsFor(static_cast<double>(state.range(0)) / 100 * 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            queueing::ErlangX(1000, calls, kHandle, kPatience, 20, 1500, 0.5, true));
}
BENCHMARK(ErlangX_lines_redials)->Arg(95)->Arg(120)->Unit(benchmark::kMicrosecond);

// The least lines that block at most 1 % of the calls, at 1,000 agents, with the same redials.
void LeastLines_redials(benchmark::State &state) {
    const double calls = callsFor(static_cast<double>(state.range(0)) / 100 * 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            queueing::LeastLines(1000, calls, kHandle, kPatience, 0.01, 0.5, true));
}
BENCHMARK(LeastLines_redials)->Arg(95)->Arg(120)->Unit(benchmark::kMicrosecond);

queueing::Goals eightyInTwenty() {
    queueing::Goals goals;
    goals.serviceLevel = 0.8;
    goals.answerSeconds = 20;
    return goals;
}

// Arguments: Erlangs, 0 for whole agents or 1 for hundredths, 0 for Erlang A (patience 120 s)
// or 1 for Erlang C.
struct SearchCase {
    double calls, patience;
    queueing::StaffStep step;
};

SearchCase searchCase(const benchmark::State &state) {
    return {callsFor(static_cast<double>(state.range(0))),
            state.range(2) ? std::numeric_limits<double>::infinity() : kPatience,
            state.range(1) ? queueing::StaffStep::Hundredth : queueing::StaffStep::Whole};
}

void LeastStaff(benchmark::State &state) {
    const SearchCase c = searchCase(state);
    const queueing::Goals goals = eightyInTwenty();
    for (auto _ : state)
        benchmark::DoNotOptimize(queueing::LeastStaff(c.calls, kHandle, c.patience, goals, c.step));
    long evaluations = 0;
    queueing::detail::leastStaffA(c.calls, kHandle, c.patience, goals, c.step,
                                  [&] { ++evaluations; });
    state.counters["evaluations"] = static_cast<double>(evaluations);
}

void LeastStaff_before(benchmark::State &state) {
    const SearchCase c = searchCase(state);
    const queueing::Goals goals = eightyInTwenty();
    long evaluations = 0;
    for (auto _ : state) {
        evaluations = 0;
        benchmark::DoNotOptimize(queueingtest::TodaysLeastStaff(c.calls, kHandle, c.patience, goals,
                                                                c.step, evaluations));
    }
    state.counters["evaluations"] = static_cast<double>(evaluations);
}

// One evaluation at the staff the search finds.
void LeastStaff_one_evaluation(benchmark::State &state) {
    const SearchCase c = searchCase(state);
    const queueing::Goals goals = eightyInTwenty();
    const double staff = queueing::LeastStaff(c.calls, kHandle, c.patience, goals, c.step);
    for (auto _ : state)
        benchmark::DoNotOptimize(queueing::ErlangA(staff, c.calls, kHandle, c.patience, 20));
}

// With lines (1.3 times the traffic) and redials (half of those who hang up or are blocked),
// patience 120 s, against one ErlangX evaluation at the staff it finds.
struct LinesCase {
    double calls, lines;
    queueing::StaffStep step;
};

LinesCase linesCase(const benchmark::State &state) {
    const double erlangs = static_cast<double>(state.range(0));
    return {callsFor(erlangs), std::ceil(1.3 * erlangs),
            state.range(1) ? queueing::StaffStep::Hundredth : queueing::StaffStep::Whole};
}

void LeastStaffX_lines_redials(benchmark::State &state) {
    const LinesCase c = linesCase(state);
    const queueing::Goals goals = eightyInTwenty();
    const auto of = queueing::ServiceLevelOf::Offered;
    for (auto _ : state)
        benchmark::DoNotOptimize(queueing::LeastStaffX(c.calls, kHandle, kPatience, goals, c.step,
                                                       c.lines, 0.5, true, of));
    long evaluations = 0;
    queueing::detail::leastStaffX(c.calls, kHandle, kPatience, goals, c.step, c.lines, 0.5, true,
                                  of, [&] { ++evaluations; });
    state.counters["evaluations"] = static_cast<double>(evaluations);
}

void LeastStaffX_one_evaluation(benchmark::State &state) {
    const LinesCase c = linesCase(state);
    const queueing::Goals goals = eightyInTwenty();
    const double staff = queueing::LeastStaffX(c.calls, kHandle, kPatience, goals, c.step, c.lines,
                                               0.5, true, queueing::ServiceLevelOf::Offered);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            queueing::ErlangX(staff, c.calls, kHandle, kPatience, 20, c.lines, 0.5, true));
}

void linesArguments(benchmark::internal::Benchmark *b) {
    for (const long step : {0, 1})
        for (const long erlangs : {10, 100, 1000, 10000, 100000})
            b->Args({erlangs, step});
    b->ArgNames({"erlangs", "hundredths"})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(LeastStaffX_lines_redials)->Apply(linesArguments);
BENCHMARK(LeastStaffX_one_evaluation)->Apply(linesArguments);

void searchArguments(benchmark::internal::Benchmark *b) {
    for (const long patience : {0, 1})
        for (const long step : {0, 1})
            for (const long erlangs : {10, 100, 1000, 10000, 100000})
                b->Args({erlangs, step, patience});
    b->ArgNames({"erlangs", "hundredths", "erlangC"})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(LeastStaff)->Apply(searchArguments);
BENCHMARK(LeastStaff_before)->Apply(searchArguments);
BENCHMARK(LeastStaff_one_evaluation)->Apply(searchArguments);

} // namespace

BENCHMARK_MAIN();
