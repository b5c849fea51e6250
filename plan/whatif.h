// SPDX-License-Identifier: MIT
// What-if for one interval: its measures at staffs around the requirement, each worked out by
// the model and staff step the plan used for that interval.
#pragma once

#include "plan/plan.h"

#include <vector>

namespace plan {

struct WhatIfRow {
    double agents = 0;
    double serviceLevelPercent = 0; // as the plan counts it (over all calls offered unless its
                                    // options count it otherwise under Erlang X)
    double asaSeconds = 0;          // mean wait of answered calls
    double delayedPercent = 0;      // share of calls offered that wait at all
    double abandonedPercent = 0;    // share of calls offered that hang up; 0 under Erlang C
    double occupancyPercent = 0;    // carried traffic over agents
    double blockedPercent = 0;      // Erlang X: share of all calls that find every line busy
    bool required = false;          // the staff the plan requires
};

// The interval's measures at its required staff plus k agents for k from -below to +above, in
// rising order; staff under the step's least (one agent, or 0.01 agent with fractional staff) is
// left out. Where the plan found no staff (no calls), the rows start at the least staff. Under
// Erlang X the measures count the calls that get a line, at the lines the plan gave the interval
// (given or sized) and its redials.
std::vector<WhatIfRow> WhatIf(const IntervalPlan &interval, const PlanOptions &options, int below,
                              int above);

} // namespace plan
