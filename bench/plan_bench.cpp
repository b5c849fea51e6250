// SPDX-License-Identifier: MIT
// korvan-plan on a year of 15-minute intervals (35,040 rows) with a daily curve peaking near
// 500 calls per interval: reading, staffing (Erlang C, and Erlang A with patience), the CSV
// report and the chart; the files alone as CSV and as workbooks; with lines and redials (Erlang X).
// Then the staffing of a flat day at a given load against one Erlang B pass per interval.
#include "plan/chart.h"
#include "plan/forecast.h"
#include "plan/report.h"
#include "plan/staffing.h"
#include "plan/xlsxread.h"
#include "plan/xlsxwrite.h"
#include "trf1/trf1.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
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
        benchmark::DoNotOptimize(plan::PlanCsv(result));
    }
    state.counters["rows"] = 35040;
}
BENCHMARK(BM_PlanYear)->Unit(benchmark::kMillisecond);

// The same with callers who hang up after two minutes on average (Erlang A through the
// queueing library), at most 5 % of them; range(0) = 1 plans fractional staff.
void BM_PlanYearPatience(benchmark::State &state) {
    plan::PlanOptions options = Options();
    options.patienceSeconds = 120;
    options.maxAbandonPercent = 5;
    options.fractional = state.range(0) != 0;
    for (auto _ : state) {
        std::istringstream in(Csv());
        const plan::Forecast forecast = plan::ReadForecast(in, "year.csv", 0);
        plan::CheckWorkloads(forecast, options);
        const plan::Plan result = plan::PlanForecast(forecast, options);
        benchmark::DoNotOptimize(plan::PlanCsv(result));
    }
    state.counters["rows"] = 35040;
}
BENCHMARK(BM_PlanYearPatience)
    ->ArgName("fractional")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The options of the year with lines: patience 120 s, half of the lost callers call again.
plan::PlanOptions RedialOptions() {
    plan::PlanOptions options = Options();
    options.patienceSeconds = 120;
    options.redialPercent = 50;
    return options;
}

// The year with a lines column: each interval's lines 1.3 times the staff that it needs with
// no line limit (rounded up), a switch sized with some room above the agents, so that the
// lines bind at the peaks while waiting calls still find a line.
const std::string &CsvWithLines() {
    static const std::string csv = [] {
        std::istringstream in(Csv());
        const plan::Plan open =
            plan::PlanForecast(plan::ReadForecast(in, "year.csv", 0), RedialOptions());
        std::istringstream rows(Csv());
        std::string line, out;
        std::getline(rows, line);
        out = line + ",lines\n";
        for (const plan::IntervalPlan &interval : open.intervals) {
            std::getline(rows, line);
            out +=
                line + "," +
                std::to_string(static_cast<long>(std::ceil(1.3 * interval.result.agentsRequired))) +
                "\n";
        }
        return out;
    }();
    return csv;
}

// The whole run with lines and redials: range(0) = 0 takes the lines column; 1 sizes the lines
// for at most 1 % blocked instead, with the blocked calling again too.
void BM_PlanYearLines(benchmark::State &state) {
    plan::PlanOptions options = RedialOptions();
    const bool sized = state.range(0) != 0;
    if (sized) {
        options.maxBlockedPercent = 1;
        options.redialBlocked = true;
    }
    const std::string &csv = sized ? Csv() : CsvWithLines();
    for (auto _ : state) {
        std::istringstream in(csv);
        const plan::Forecast forecast = plan::ReadForecast(in, "year.csv", 0);
        plan::CheckWorkloads(forecast, options);
        const plan::Plan result = plan::PlanForecast(forecast, options);
        benchmark::DoNotOptimize(plan::PlanCsv(result));
    }
    state.counters["rows"] = 35040;
}
BENCHMARK(BM_PlanYearLines)->ArgName("sized")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

// The reader alone on the year: as written (dated starts, commas), and with a patience column
// and semicolons with decimal commas, as a German export has it.
std::string GermanYear() {
    std::string csv;
    csv.reserve(Csv().size() * 6 / 5);
    bool header = true;
    for (std::size_t at = 0; at < Csv().size();) {
        const std::size_t end = Csv().find('\n', at);
        std::string line = Csv().substr(at, end - at);
        at = end + 1;
        for (char &c : line)
            c = c == ',' ? ';' : c == '.' ? ',' : c;
        csv += line + (header ? ";patience_seconds\n" : ";150\n");
        header = false;
    }
    return csv;
}

void BM_ReadYear(benchmark::State &state) {
    static const std::string german = GermanYear();
    const std::string &text = state.range(0) != 0 ? german : Csv();
    for (auto _ : state) {
        std::istringstream in(text);
        benchmark::DoNotOptimize(plan::ReadForecast(in, "year.csv", 0));
    }
    state.counters["rows"] = 35040;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadYear)->ArgName("german_patience")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The writer alone: the CSV of a year's plan with patience, as korvan-plan writes it;
// range(0) = 1 with semicolons and decimal commas.
void BM_WriteYearCsv(benchmark::State &state) {
    plan::PlanOptions options = Options();
    options.patienceSeconds = 120;
    options.maxAbandonPercent = 5;
    std::istringstream in(Csv());
    const plan::Forecast forecast = plan::ReadForecast(in, "year.csv", 0);
    const plan::Plan result = plan::PlanForecast(forecast, options);
    for (auto _ : state)
        benchmark::DoNotOptimize(plan::PlanCsv(result));
    state.counters["rows"] = 35040;
}
BENCHMARK(BM_WriteYearCsv)->Unit(benchmark::kMillisecond);

// The year's chart as SVG.
void BM_ChartYear(benchmark::State &state) {
    std::istringstream in(Csv());
    const plan::Forecast forecast = plan::ReadForecast(in, "year.csv", 0);
    const plan::Plan result = plan::PlanForecast(forecast, Options());
    for (auto _ : state)
        benchmark::DoNotOptimize(plan::ChartSvg(plan::DrawPlanChart(result)));
}
BENCHMARK(BM_ChartYear)->Unit(benchmark::kMillisecond);

// The year's files alone, as CSV and as .xlsx workbooks: the forecast read (through the reader
// that tells the two apart) and the plan written, the staffing left out.
const plan::Plan &YearPlan() {
    static const plan::Plan result = [] {
        std::istringstream in(Csv());
        return plan::PlanForecast(plan::ReadForecast(in, "year.csv", 0), Options());
    }();
    return result;
}
// Arguments: the forecast read from a workbook (1) or CSV (0), the plan written as a workbook
// (1) or CSV (0).
void BM_YearFiles(benchmark::State &state) {
    const bool bookIn = state.range(0) == 1, bookOut = state.range(1) == 1;
    static const std::string book = plan::WorkbookOfCsv(Csv());
    const std::string &input = bookIn ? book : Csv();
    for (auto _ : state) {
        std::istringstream in(input);
        benchmark::DoNotOptimize(plan::ReadForecastInput(in, "year", 0, plan::ReadOptions{}, {}));
        const std::string csv = plan::PlanCsv(YearPlan());
        benchmark::DoNotOptimize(bookOut ? plan::WorkbookOfCsv(csv) : csv);
    }
    state.counters["input_bytes"] = static_cast<double>(input.size());
}
BENCHMARK(BM_YearFiles)
    ->ArgNames({"xlsx_in", "xlsx_out"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of one ErlangB pass over the given trunks: the best of a few runs of at least
// 20 ms each.
double erlangBPassSeconds(float trunks, float traffic) {
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        std::int64_t calls = 0;
        const double start = cpuSeconds();
        double elapsed = 0;
        do {
            benchmark::DoNotOptimize(trf1::ErlangB(trunks, traffic));
            ++calls;
            elapsed = cpuSeconds() - start;
        } while (elapsed < 0.02);
        best = std::min(best, elapsed / static_cast<double>(calls));
    }
    return best;
}

// A day of 96 quarter hours, each offering range(0) Erlangs at an AHT of 180 s, staffed for
// 80 % in 20 s; range(1) is the occupancy cap in percent (0: none). Reports the CPU time per
// interval against one ErlangB pass over the interval's staff (pass_ratio): staffing that runs
// one Erlang B recursion per interval stays near 1 at large loads.
void BM_StaffDay(benchmark::State &state) {
    const auto erlangs = static_cast<double>(state.range(0));
    plan::Forecast day;
    day.source = "day.csv";
    day.intervalMinutes = 15;
    day.clockTimes = true;
    for (int q = 0; q < 96; ++q) {
        char start[8];
        std::snprintf(start, sizeof start, "%02d:%02d", q / 4, q % 4 * 15);
        day.rows.push_back({start, q * 15, static_cast<float>(erlangs * 900 / 180), 180, q + 2});
    }
    plan::PlanOptions options;
    options.maxOccupancyPercent = static_cast<double>(state.range(1));
    plan::Plan result;
    const double start = cpuSeconds();
    for (auto _ : state) {
        result = plan::PlanForecast(day, options);
        benchmark::DoNotOptimize(result);
    }
    const double perInterval =
        (cpuSeconds() - start) / static_cast<double>(state.iterations()) / 96;
    const plan::IntervalResult &first = result.intervals.front().result;
    const double pass = erlangBPassSeconds(static_cast<float>(first.agentsRequired),
                                           static_cast<float>(first.workloadErlangs));
    state.counters["staff"] = static_cast<double>(first.agentsRequired);
    state.counters["interval_us"] = perInterval * 1e6;
    state.counters["erlangB_pass_us"] = pass * 1e6;
    state.counters["pass_ratio"] = perInterval / pass;
}
BENCHMARK(BM_StaffDay)
    ->ArgsProduct({{10, 1000, 100000}, {0, 85}})
    ->ArgNames({"erlangs", "cap"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
