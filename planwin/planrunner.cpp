// SPDX-License-Identifier: MIT
#include "planrunner.h"

#include "plan/commandargs.h"
#include "plan/planprogress.h"
#include "plan/staffing.h"

#include <QMetaObject>

#include <sstream>

namespace planwin {

// Works synchronously and keeps no state of its own; faults leave as exceptions, which the job in
// PlanRunner::request turns into signals.
std::shared_ptr<const PlanOutcome> MakePlan(const PlanRequest &request,
                                            const plan::PlanProgress &progress) {
    std::shared_ptr<const plan::Forecast> read = request.forecast;
    // A forecast already read is used as it stands; otherwise the cells are converted here, so
    // their faults take the same route as planning faults.
    if (!read)
        read = std::make_shared<const plan::Forecast>(
            ForecastOfCells(request.rows, request.source, request.intervalMinutes));
    const plan::Forecast &forecast = *read;
    const plan::PlanOptions &options = request.options;
    // As korvan-plan: options about lost calls that nothing would lose are refused in its words,
    // as a fault of the plan rather than of a row.
    try {
        plan::CheckCallerOptions(options, forecast);
    } catch (const plan::UsageError &error) {
        // The conversion matters because the job in request catches InputError but has no handler
        // for UsageError.
        throw plan::InputError(request.source, 0, 0, error.what());
    }
    plan::CheckWorkloads(forecast, options);
    auto outcome = std::make_shared<PlanOutcome>();
    outcome->plan = plan::PlanForecast(forecast, options, progress);
    outcome->drawing = plan::DrawPlanChart(outcome->plan);
    return outcome;
}

PlanRunner::PlanRunner(QObject *parent)
    : QObject(parent) {
    // One run at a time: an overtaken run stops at once, so the newest waits very little.
    pool_.setMaxThreadCount(1);
}

// Jobs capture this, so the pool must drain before the members go; cancelling first keeps that
// wait short.
PlanRunner::~PlanRunner() {
    cancel();
    pool_.waitForDone();
}

void PlanRunner::cancel() {
    // Nothing is interrupted here: jobs holding an older number find themselves stale at their
    // next check.
    ++generation_;
}

void PlanRunner::request(PlanRequest request) {
    const quint64 mine = ++generation_;
    // Counted before the job starts, so a queued request counts as running too.
    ++running_;
    pool_.start([this, mine, request = std::move(request)] {
        const auto current = [this, mine] { return generation_.load() == mine; };
        const auto finish = [this] { --running_; };
        if (!current()) return finish();
        int lastPermille = -1;
        const plan::PlanProgress report = [&](std::size_t done, std::size_t total) {
            // Multiplying before dividing keeps the fraction: 1 of 3 gives 333, where dividing
            // first would give 0.
            const int permille = total > 0 ? static_cast<int>(done * 1000 / total) : 0;
            if (permille != lastPermille) {
                lastPermille = permille;
                QMetaObject::invokeMethod(
                    this,
                    [this, mine, permille] {
                        // Checked again on delivery, since a newer request or a cancel may come
                        // while this call waits in the event queue.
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
            // The error and rows are copied because the call may run after the job has ended.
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
