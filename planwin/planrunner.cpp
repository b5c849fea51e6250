// SPDX-License-Identifier: MIT
#include "planrunner.h"

#include "plancolumns.h"

#include "plan/csvline.h"
#include "plan/planprogress.h"
#include "plan/report.h"
#include "plan/staffing.h"

#include <QMetaObject>

#include <sstream>

namespace planwin {
namespace {

// The table's cells of each interval: the CSV's own text of the shown columns, so the table
// shows korvan-plan's digits.
std::vector<std::string> CellsOfCsv(const std::string &csv, std::size_t intervals) {
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    plan::CsvLine split;
    plan::SplitCsvLine(line, ',', static_cast<std::size_t>(-1), split);
    std::array<std::size_t, kPlanColumns> from{};
    for (int c = 0; c < kPlanColumns; ++c)
        for (std::size_t k = 0; k < split.cells.size(); ++k)
            if (split.cells[k].text == kPlanColumnNames[c]) from[c] = k;
    std::vector<std::string> cells;
    cells.reserve(intervals * kPlanColumns);
    while (std::getline(in, line)) {
        plan::SplitCsvLine(line, ',', split.cells.size() + 1, split);
        for (int c = 0; c < kPlanColumns; ++c)
            cells.push_back(from[c] < split.cells.size() ? split.cells[from[c]].text
                                                         : std::string());
    }
    return cells;
}

} // namespace

std::shared_ptr<const PlanOutcome> MakePlan(const PlanRequest &request,
                                            const plan::PlanProgress &progress) {
    const plan::Forecast forecast =
        ForecastOfCells(request.rows, request.source, request.intervalMinutes);
    const plan::PlanOptions &options = request.options;
    // As korvan-plan: a cap on abandonment with callers who never hang up is a forgotten
    // patience, not a plan.
    const bool anyPatience = std::any_of(forecast.rows.begin(), forecast.rows.end(),
                                         [](const auto &row) { return row.patienceSeconds; });
    if (options.maxAbandonPercent > 0 && !options.patienceSeconds && !anyPatience)
        throw plan::InputError(request.source, 0, 0,
                               "without a patience or a patience column in the forecast callers "
                               "wait until answered and none hang up; give a patience for the "
                               "abandonment cap");
    plan::CheckWorkloads(forecast, options);
    auto outcome = std::make_shared<PlanOutcome>();
    outcome->plan = plan::PlanForecast(forecast, options, progress);
    outcome->csv = plan::PlanCsv(outcome->plan);
    outcome->cells = CellsOfCsv(outcome->csv, outcome->plan.intervals.size());
    outcome->drawing = plan::DrawPlanChart(outcome->plan);
    return outcome;
}

PlanRunner::PlanRunner(QObject *parent)
    : QObject(parent) {
    // One run at a time: an overtaken run stops at once, so the newest waits very little.
    pool_.setMaxThreadCount(1);
}

PlanRunner::~PlanRunner() {
    cancel();
    pool_.waitForDone();
}

void PlanRunner::cancel() {
    ++generation_;
}

void PlanRunner::request(PlanRequest request) {
    const quint64 mine = ++generation_;
    ++running_;
    pool_.start([this, mine, request = std::move(request)] {
        const auto current = [this, mine] { return generation_.load() == mine; };
        const auto finish = [this] { --running_; };
        if (!current()) return finish();
        int lastPermille = -1;
        const plan::PlanProgress report = [&](std::size_t done, std::size_t total) {
            const int permille = total > 0 ? static_cast<int>(done * 1000 / total) : 0;
            if (permille != lastPermille) {
                lastPermille = permille;
                QMetaObject::invokeMethod(
                    this,
                    [this, mine, permille] {
                        if (generation_.load() == mine) emit progress(permille);
                    },
                    Qt::QueuedConnection);
            }
            return current();
        };
        try {
            auto outcome = MakePlan(request, report);
            QMetaObject::invokeMethod(
                this,
                [this, mine, outcome] {
                    if (generation_.load() == mine) emit planned(outcome);
                },
                Qt::QueuedConnection);
        } catch (const plan::PlanCancelled &) {
        } catch (const plan::InputError &error) {
            QMetaObject::invokeMethod(
                this,
                [this, mine, error, rows = request.rows] {
                    if (generation_.load() == mine) emit failed(error, rows);
                },
                Qt::QueuedConnection);
        }
        finish();
    });
}

} // namespace planwin
