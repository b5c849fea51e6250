// SPDX-License-Identifier: MIT
#include "plan/whatif.h"

#include "pagecalc/conversions.h"
#include "plan/staffing.h"
#include "queueing/queueing.h"
#include "trf1/trf1.h"

#include <cmath>
#include <limits>

namespace plan {
namespace {

// The measures of one staff by the interval's model, as PlanForecast measures its plan.
WhatIfRow MeasuresAt(const IntervalPlan &interval, const pagecalc::AgentsLoad &load,
                     const PlanOptions &options, double staff) {
    WhatIfRow row;
    row.agents = staff;
    if (interval.method.model == Model::ErlangCAgentsPage) {
        const trf1::AgentMeasures m =
            trf1::MeasuresForStaff(load.handleTime, static_cast<float>(staff),
                                   static_cast<float>(options.answerSeconds), load.callsPerHour);
        row.serviceLevelPercent = pagecalc::FractionToPercent(m.serviceLevel);
        row.asaSeconds = m.asa;
        row.delayedPercent = pagecalc::FractionToPercent(m.delayed);
        row.occupancyPercent = pagecalc::FractionToPercent(m.occupancy);
        return row;
    }
    if (interval.method.model == Model::ErlangX) {
        const IntervalResult at =
            ErlangXMeasures(interval.inputs, options, staff, interval.result.lines);
        row.serviceLevelPercent = at.serviceLevelPercent;
        row.asaSeconds = at.asaSeconds;
        row.delayedPercent = at.delayedPercent;
        row.abandonedPercent = at.abandonedPercent;
        row.occupancyPercent = at.occupancyPercent;
        row.blockedPercent = at.blockedPercent;
        return row;
    }
    const double patience =
        interval.inputs.patienceSeconds.value_or(std::numeric_limits<double>::infinity());
    const queueing::Measures at = queueing::ErlangA(staff, load.callsPerHour, load.handleTime,
                                                    patience, options.answerSeconds);
    row.serviceLevelPercent = at.serviceLevel * 100;
    row.asaSeconds = at.asa;
    row.delayedPercent = at.probWait * 100;
    row.abandonedPercent = at.probAbandon * 100;
    row.occupancyPercent = at.occupancy * 100;
    return row;
}

} // namespace

std::vector<WhatIfRow> WhatIf(const IntervalPlan &interval, const PlanOptions &options, int below,
                              int above) {
    const IntervalInputs &in = interval.inputs;
    const pagecalc::AgentsLoad load = pagecalc::AgentsPageLoad(in.calls, in.ahtSeconds, in.minutes);
    const bool hundredths = interval.method.step == StaffStep::Hundredth;
    const double least = hundredths ? 0.01 : 1;
    const double required = interval.result.agentsRequired;
    const double base = required > 0 ? required : least;
    std::vector<WhatIfRow> rows;
    for (int k = -below; k <= above; ++k) {
        double staff = base + k;
        // Whole agents, or the hundredths the plan counts in, without the sum's binary residue.
        staff = hundredths ? std::round(staff * 100) / 100 : std::round(staff);
        if (staff < least) continue;
        WhatIfRow row = MeasuresAt(interval, load, options, staff);
        row.required = required > 0 && k == 0;
        rows.push_back(row);
    }
    return rows;
}

} // namespace plan
