// SPDX-License-Identifier: MIT
// Plans off the user-interface thread. Each request gets a generation number; a run whose
// number is no longer the newest stops at its next progress report and says nothing, so only
// the newest change ever reaches the window.
#pragma once

#include "forecastcells.h"

#include "plan/chart.h"
#include "plan/plan.h"
#include "plan/planprogress.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace planwin {

// What one run asks for.
struct PlanRequest {
    std::vector<ForecastCells> rows;
    // The rows as the reader made them of an opened file, when the grid holds them unchanged
    // and the interval length is the one they were read with; null: read from `rows`.
    std::shared_ptr<const plan::Forecast> forecast;
    std::string source;               // names the forecast in messages and the chart's title
    plan::PlanOptions options;        // already checked against their ranges
    std::int32_t intervalMinutes = 0; // 0: from the starts
};

// What one run made: the plan and the chart's drawing.
struct PlanOutcome {
    plan::Plan plan;
    plan::ChartDrawing drawing;
};

// Works out a plan as korvan-plan would, on the calling thread. Throws plan::InputError (the
// reader's and the planner's faults) and plan::PlanCancelled.
std::shared_ptr<const PlanOutcome> MakePlan(const PlanRequest &request,
                                            const plan::PlanProgress &progress = {});

class PlanRunner : public QObject {
    Q_OBJECT
public:
    explicit PlanRunner(QObject *parent = nullptr);
    ~PlanRunner() override; // stops the current run and waits for it

    // Starts planning; a run still going is overtaken.
    void request(PlanRequest request);
    // Drops any run: its result will not be reported.
    void cancel();
    bool busy() const { return running_.load() > 0; }

signals:
    void planned(std::shared_ptr<const planwin::PlanOutcome> outcome);
    void failed(const plan::InputError &error, const std::vector<planwin::ForecastCells> &rows);
    // Thousandths of the intervals planned.
    void progress(int permille);

private:
    QThreadPool pool_;
    std::atomic<quint64> generation_{0};
    std::atomic<int> running_{0};
};

} // namespace planwin
