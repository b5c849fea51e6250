// SPDX-License-Identifier: MIT
// Timings of the Erlang B recursion and of the solvers built on it. Each solver reports its
// answer, the CPU time of one ErlangB pass over that answer (erlangB_pass_ms) and its own CPU
// time per call divided by that pass (pass_ratio): a one-pass solver stays near 1.
#include "trf1/trf1.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace {

constexpr std::int32_t kHandleTime = 180;
constexpr float kServiceLevel = 0.8f;
constexpr float kAnswerTime = 20;
constexpr float kAsa = 20;
constexpr float kBlocking = 0.01f;

double cpuMs() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Best of a few runs of one ErlangB over the given trunks, in CPU milliseconds.
double erlangBPassMs(float trunks, float traffic) {
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const double start = cpuMs();
        for (int k = 0; k < 20; ++k)
            benchmark::DoNotOptimize(trf1::ErlangB(trunks, traffic));
        best = std::min(best, (cpuMs() - start) / 20);
    }
    return best;
}

// Runs one solver call per iteration and reports it against one ErlangB pass over passTrunks
// (0: over the solver's answer) at the given traffic.
template <class Solve>
void measure(benchmark::State &state, Solve solve, float passTrunks, float traffic) {
    double answer = 0;
    const double start = cpuMs();
    for (auto _ : state) {
        answer = solve();
        benchmark::DoNotOptimize(answer);
    }
    const double perCall = (cpuMs() - start) / static_cast<double>(state.iterations());
    const double pass =
        erlangBPassMs(passTrunks > 0 ? passTrunks : static_cast<float>(answer), traffic);
    state.counters["answer"] = answer;
    state.counters["erlangB_pass_ms"] = pass;
    state.counters["pass_ratio"] = perCall / pass;
}

constexpr float kAnswer = 0; // compare with a pass over the solver's answer

float callsPerHourFor(std::int64_t erlangs) {
    return static_cast<float>(static_cast<double>(erlangs) * 3600 / kHandleTime);
}

void BM_ErlangB(benchmark::State &state) {
    const auto trunks = static_cast<float>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(trf1::ErlangB(trunks, trunks * 0.9f));
}
BENCHMARK(BM_ErlangB)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(10000000)
    ->Unit(benchmark::kMicrosecond);

void BM_AgentsForServiceLevel(benchmark::State &state) {
    const float calls = callsPerHourFor(state.range(0));
    measure(
        state,
        [calls] {
            return trf1::AgentsForServiceLevel(kHandleTime, kServiceLevel, kAnswerTime, calls);
        },
        kAnswer, static_cast<float>(state.range(0)));
}

void BM_AgentsForASA(benchmark::State &state) {
    const float calls = callsPerHourFor(state.range(0));
    measure(
        state, [calls] { return trf1::AgentsForASA(kHandleTime, kAsa, calls); }, kAnswer,
        static_cast<float>(state.range(0)));
}

void erlangLoads(benchmark::internal::Benchmark *b) {
    // 21,474,833 Erlangs: about the largest load under the starting-staff limit.
    for (const std::int64_t erlangs : {10, 1000, 100000, 1000000, 20000000, 21474833})
        b->Arg(erlangs);
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_AgentsForServiceLevel)->Apply(erlangLoads);
BENCHMARK(BM_AgentsForASA)->Apply(erlangLoads);

// The solver with the measures of its answer, and with an 85 % occupancy cap that carries the
// pass beyond the solver's answer: still one pass over the staff it ends at.
void BM_StaffForServiceLevel(benchmark::State &state) {
    const float calls = callsPerHourFor(state.range(0));
    const float cap = static_cast<float>(state.range(1)) / 100;
    measure(
        state,
        [calls, cap] {
            return trf1::StaffForServiceLevel(kHandleTime, kServiceLevel, kAnswerTime, calls, cap)
                .agents;
        },
        kAnswer, static_cast<float>(state.range(0)));
}
BENCHMARK(BM_StaffForServiceLevel)
    ->ArgsProduct({{10, 1000, 100000, 1000000}, {100, 85}})
    ->ArgNames({"erlangs", "cap"})
    ->Unit(benchmark::kMillisecond);

// The four measures of the service-level answer, against one pass over that staff.
void BM_MeasuresForStaff(benchmark::State &state) {
    const float calls = callsPerHourFor(state.range(0));
    const auto staff = static_cast<float>(
        trf1::AgentsForServiceLevel(kHandleTime, kServiceLevel, kAnswerTime, calls));
    measure(
        state,
        [calls, staff] {
            return trf1::MeasuresForStaff(kHandleTime, staff, kAnswerTime, calls).serviceLevel;
        },
        staff, static_cast<float>(state.range(0)));
}
BENCHMARK(BM_MeasuresForStaff)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TrunksForBlocking(benchmark::State &state) {
    const auto traffic = static_cast<float>(state.range(0));
    measure(
        state, [traffic] { return trf1::TrunksForBlocking(traffic, kBlocking); }, kAnswer, traffic);
}
// 10^7 Erlangs at 1 % is about the longest search below the trunk cap.
BENCHMARK(BM_TrunksForBlocking)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);

// The search evaluates ErlangB over the given trunks once per bracket doubling and per pass
// (up to 101), each at another traffic, so its pass_ratio counts those evaluations.
void BM_TrafficForBlocking(benchmark::State &state) {
    const auto trunks = static_cast<float>(state.range(0));
    measure(
        state, [trunks] { return trf1::TrafficForBlocking(trunks, kBlocking); }, trunks, trunks);
}
BENCHMARK(BM_TrafficForBlocking)->Arg(24)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
