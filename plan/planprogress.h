// SPDX-License-Identifier: MIT
// Planning a forecast that reports how far it has got and can be stopped: for a window that
// plans off its user-interface thread and drops a run that a newer change has overtaken.
#pragma once

#include "plan/forecast.h"
#include "plan/plan.h"

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace plan {

// Told the intervals planned so far and their total, every kProgressStride intervals; returns
// false to stop the planning.
using PlanProgress = std::function<bool(std::size_t done, std::size_t total)>;

inline constexpr std::size_t kProgressStride = 256;

// Thrown by PlanForecast when its progress hook asked it to stop.
struct PlanCancelled : std::runtime_error {
    PlanCancelled()
        : std::runtime_error("planning stopped") {}
};

// PlanForecast (staffing.h), calling `progress` (when set) as it goes: the same plan, to the
// last digit. Throws PlanCancelled when the hook returns false.
Plan PlanForecast(const Forecast &forecast, const PlanOptions &options,
                  const PlanProgress &progress);

} // namespace plan
