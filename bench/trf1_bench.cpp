// SPDX-License-Identifier: MIT
// Timings of the Erlang B recursion and of the solvers built on it. Each solver reports its
// answer and the time of one ErlangB pass over that answer (erlangB_pass_ms), the floor that a
// one-pass solver is measured against.
#include "trf1/trf1.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

constexpr std::int32_t kHandleTime = 180;
constexpr float kServiceLevel = 0.8f;
constexpr float kAnswerTime = 20;
constexpr float kAsa = 20;
constexpr float kBlocking = 0.01f;

float callsPerHourFor(double erlangs) {
    return static_cast<float>(erlangs * 3600 / kHandleTime);
}

// Best of a few runs of one ErlangB over the given trunks, in milliseconds.
double erlangBPassMs(float trunks, float traffic) {
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(trf1::ErlangB(trunks, traffic));
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count());
    }
    return best;
}

void report(benchmark::State &state, double answer, float traffic) {
    state.counters["answer"] = answer;
    state.counters["erlangB_pass_ms"] = erlangBPassMs(static_cast<float>(answer), traffic);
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
    const float calls = callsPerHourFor(static_cast<double>(state.range(0)));
    std::int32_t answer = 0;
    for (auto _ : state) {
        answer = trf1::AgentsForServiceLevel(kHandleTime, kServiceLevel, kAnswerTime, calls);
        benchmark::DoNotOptimize(answer);
    }
    report(state, answer, static_cast<float>(state.range(0)));
}

void BM_AgentsForASA(benchmark::State &state) {
    const float calls = callsPerHourFor(static_cast<double>(state.range(0)));
    std::int32_t answer = 0;
    for (auto _ : state) {
        answer = trf1::AgentsForASA(kHandleTime, kAsa, calls);
        benchmark::DoNotOptimize(answer);
    }
    report(state, answer, static_cast<float>(state.range(0)));
}

void erlangLoads(benchmark::internal::Benchmark *b) {
    // 21,474,833 Erlangs: about the largest load under the starting-staff limit.
    for (const std::int64_t erlangs : {10, 1000, 100000, 1000000, 20000000, 21474833})
        b->Arg(erlangs);
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_AgentsForServiceLevel)->Apply(erlangLoads);
BENCHMARK(BM_AgentsForASA)->Apply(erlangLoads);

void BM_TrunksForBlocking(benchmark::State &state) {
    const auto traffic = static_cast<float>(state.range(0));
    float answer = 0;
    for (auto _ : state) {
        answer = trf1::TrunksForBlocking(traffic, kBlocking);
        benchmark::DoNotOptimize(answer);
    }
    report(state, answer, traffic);
}
BENCHMARK(BM_TrunksForBlocking)->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_TrafficForBlocking(benchmark::State &state) {
    const auto trunks = static_cast<float>(state.range(0));
    float answer = 0;
    for (auto _ : state) {
        answer = trf1::TrafficForBlocking(trunks, kBlocking);
        benchmark::DoNotOptimize(answer);
    }
    state.counters["answer"] = answer;
    state.counters["erlangB_pass_ms"] = erlangBPassMs(trunks, answer);
}
BENCHMARK(BM_TrafficForBlocking)->Arg(24)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
