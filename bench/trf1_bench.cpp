// SPDX-License-Identifier: MIT
#include "trf1/trf1.h"

#include <benchmark/benchmark.h>

static void BM_ErlangB(benchmark::State &state) {
    const auto trunks = static_cast<float>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(trf1::ErlangB(trunks, trunks * 0.9f));
}
BENCHMARK(BM_ErlangB)->Arg(10);

BENCHMARK_MAIN();
