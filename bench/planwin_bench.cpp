// SPDX-License-Identifier: MIT
// The Day Planner window: a changed goal on a day of 96 intervals until the plan table and the
// chart are repainted; and a year of 35,040 intervals opened and planned, with the longest time
// the event loop was kept from running (the window's stall) as a counter.
#include "plannerwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Calls per 15-minute interval over a day: quiet nights, peaks at 10:30 and 14:30.
double Calls(int quarter) {
    const double hour = quarter / 4.0;
    return 400 * std::exp(-std::pow((hour - 10.5) / 2.5, 2)) +
           300 * std::exp(-std::pow((hour - 14.5) / 2.5, 2)) + 2;
}

std::string DayForecast() {
    std::string csv = "start,calls,aht_seconds\n";
    char line[64];
    for (int q = 0; q < 96; ++q) {
        std::snprintf(line, sizeof line, "%02d:%02d,%.1f,%d\n", q / 4, q % 4 * 15, Calls(q),
                      200 + q % 30);
        csv += line;
    }
    return csv;
}

std::string YearForecast() {
    std::string csv = "start,calls,aht_seconds\n";
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    char line[64];
    int day = 0;
    for (int month = 0; month < 12; ++month)
        for (int d = 1; d <= kMonthDays[month]; ++d, ++day)
            for (int q = 0; q < 96; ++q) {
                const double weekend = (day + 3) % 7 >= 5 ? 0.6 : 1;
                std::snprintf(line, sizeof line, "2026-%02d-%02dT%02d:%02d,%.1f,%d\n", month + 1, d,
                              q / 4, q % 4 * 15, Calls(q) * weekend, 200 + q % 30);
                csv += line;
            }
    return csv;
}

QString WriteFile(const QTemporaryDir &dir, const char *name, const std::string &bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return path;
}

// The longest gap between two turns of the event loop while it watches: a timer that fires
// on every turn notes how long the window's thread was busy elsewhere, nested loops included.
class StallWatch {
public:
    StallWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longestMs_ = std::max(longestMs_, since_.nsecsElapsed() / 1e6);
            since_.start();
        });
    }
    void start() {
        since_.start();
        timer_.start();
    }
    void stop() {
        timer_.stop();
        longestMs_ = std::max(longestMs_, since_.nsecsElapsed() / 1e6);
    }
    double longestMs() const { return longestMs_; }

private:
    QTimer timer_;
    QElapsedTimer since_;
    double longestMs_ = 0;
};

// Runs the event loop until the newest plan is shown.
void WaitForPlan(const PlannerWindow &w) {
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (w.planning()) QThread::usleep(200);
    } while (w.planning());
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void BM_GoalChangeDay(benchmark::State &state) {
    QTemporaryDir dir;
    PlannerWindow w;
    w.resize(1280, 820);
    w.show();
    w.openForecast(WriteFile(dir, "day.csv", DayForecast()));
    WaitForPlan(w);
    auto *goal = w.findChild<QLineEdit *>(QStringLiteral("slPercent"));
    auto *table = w.findChild<QTableView *>(QStringLiteral("planTable"));
    QWidget *chart = w.findChild<QWidget *>(QStringLiteral("chartView"));
    int k = 0;
    for (auto _ : state) {
        goal->setText(k++ % 2 ? QStringLiteral("80") : QStringLiteral("85"));
        WaitForPlan(w);
        table->viewport()->repaint();
        chart->repaint();
    }
}
BENCHMARK(BM_GoalChangeDay)->Unit(benchmark::kMillisecond);

void BM_YearOpenAndPlan(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "year.csv", YearForecast());
    StallWatch watch;
    for (auto _ : state) {
        PlannerWindow w;
        w.resize(1280, 820);
        w.show();
        QCoreApplication::processEvents();
        watch.start();
        if (!w.openForecast(path)) state.SkipWithError("the year did not open");
        WaitForPlan(w);
        watch.stop();
    }
    state.counters["max_stall_ms"] = watch.longestMs();
}
BENCHMARK(BM_YearOpenAndPlan)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
