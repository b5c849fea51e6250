// SPDX-License-Identifier: MIT
// korvan-plan on a year of 15-minute intervals (35,040 rows) with a daily curve peaking near
// 500 calls per interval: reading, staffing, the CSV report and the chart.
#include "plan/chart.h"
#include "plan/forecast.h"
#include "plan/report.h"
#include "plan/staffing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

// The year 2026 from 1 January, one row every 15 minutes: quiet nights, a morning peak near
// 500 calls at 10:30 and an afternoon one at 14:30, weekends at 60 percent; the AHT drifts
// between 190 and 260 seconds over the day.
std::string YearForecastDated() {
    std::string csv = "interval,calls,aht_seconds\n";
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int weekday = 3; // 2026-01-01 is a Thursday (0 = Monday)
    for (int month = 1; month <= 12; ++month)
        for (int dayOfMonth = 1; dayOfMonth <= kMonthDays[month - 1]; ++dayOfMonth) {
            const double week = weekday >= 5 ? 0.6 : 1.0;
            for (int q = 0; q < 96; ++q) {
                const double h = q / 4.0;
                const double calls = week * (8 + 492 * std::exp(-std::pow((h - 10.5) / 1.8, 2)) +
                                             360 * std::exp(-std::pow((h - 14.5) / 2.0, 2)));
                const int aht = static_cast<int>(190 + 70 * std::exp(-std::pow((h - 3) / 4.0, 2)));
                char row[64];
                std::snprintf(row, sizeof row, "2026-%02d-%02dT%02d:%02d,%.1f,%d\n", month,
                              dayOfMonth, q / 4, q % 4 * 15, calls, aht);
                csv += row;
            }
            weekday = (weekday + 1) % 7;
        }
    return csv;
}

const std::string &Csv() {
    static const std::string csv = YearForecastDated();
    return csv;
}

plan::PlanOptions Options() {
    plan::PlanOptions options;
    options.maxOccupancyPercent = 85;
    options.shrinkagePercent = 22.5;
    return options;
}

// The whole run of the command short of the file system: read, check, staff, report.
void BM_PlanYear(benchmark::State &state) {
    for (auto _ : state) {
        std::istringstream in(Csv());
        const plan::Forecast forecast = plan::ReadForecast(in, "year.csv", 0);
        plan::CheckWorkloads(forecast);
        const plan::Plan result = plan::PlanForecast(forecast, Options());
        benchmark::DoNotOptimize(plan::PlanCsv(forecast, result));
    }
    state.counters["rows"] = 35040;
}
BENCHMARK(BM_PlanYear)->Unit(benchmark::kMillisecond);

// Staffing alone, service-level goal.
void BM_StaffYear(benchmark::State &state) {
    std::istringstream in(Csv());
    const plan::Forecast forecast = plan::ReadForecast(in, "year.csv", 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(plan::PlanForecast(forecast, Options()));
}
BENCHMARK(BM_StaffYear)->Unit(benchmark::kMillisecond);

// Staffing alone, ASA goal.
void BM_StaffYearAsa(benchmark::State &state) {
    std::istringstream in(Csv());
    const plan::Forecast forecast = plan::ReadForecast(in, "year.csv", 0);
    plan::PlanOptions options = Options();
    options.goal = plan::Goal::Asa;
    for (auto _ : state)
        benchmark::DoNotOptimize(plan::PlanForecast(forecast, options));
}
BENCHMARK(BM_StaffYearAsa)->Unit(benchmark::kMillisecond);

// The year's chart as SVG.
void BM_ChartYear(benchmark::State &state) {
    std::istringstream in(Csv());
    const plan::Forecast forecast = plan::ReadForecast(in, "year.csv", 0);
    const plan::Plan result = plan::PlanForecast(forecast, Options());
    for (auto _ : state)
        benchmark::DoNotOptimize(plan::ChartSvg(plan::DrawPlanChart(forecast, result, Options())));
}
BENCHMARK(BM_ChartYear)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
