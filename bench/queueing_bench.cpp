// SPDX-License-Identifier: MIT
// Timings of ErlangA from 10 to 100,000 agents. Each size runs at a load of 95 % of the agents
// (the series are longest near full load) with an AHT of 180 s, patience of 120 s and an answer
// time of 20 s; a second family uses an hour of patience in overload (sampled series), and a
// third times LeastStaff for 80 % in 20 s to the hundredth.
#include "queueing/queueing.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kHandle = 180;

double callsFor(double erlangs) {
    return erlangs * 3600 / kHandle;
}

void ErlangA(benchmark::State &state) {
    const double n = static_cast<double>(state.range(0));
    const double calls = callsFor(0.95 * n);
    for (auto _ : state)
        benchmark::DoNotOptimize(queueing::ErlangA(n, calls, kHandle, 120, 20));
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

void LeastStaff_hundredth(benchmark::State &state) {
    const double n = static_cast<double>(state.range(0));
    queueing::Goals goals;
    goals.serviceLevel = 0.8;
    goals.answerSeconds = 20;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            queueing::LeastStaff(callsFor(n), kHandle, 120, goals, queueing::StaffStep::Hundredth));
}
BENCHMARK(LeastStaff_hundredth)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
