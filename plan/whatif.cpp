// SPDX-License-Identifier: MIT
#include "plan/whatif.h"

#include "plan/staffing.h"

#include <cmath>

namespace plan {
namespace {

// The row of one staff: the plan's measures had the interval that staff.
WhatIfRow RowAt(const IntervalPlan &interval, const PlanOptions &options, double staff) {
    const IntervalResult at = MeasuresAtStaff(interval, options, staff);
    WhatIfRow row;
    row.agents = staff;
    row.serviceLevelPercent = at.serviceLevelPercent;
    row.asaSeconds = at.asaSeconds;
    row.delayedPercent = at.delayedPercent;
    row.abandonedPercent = at.abandonedPercent;
    row.occupancyPercent = at.occupancyPercent;
    row.blockedPercent = at.blockedPercent;
    return row;
}

} // namespace

std::vector<WhatIfRow> WhatIf(const IntervalPlan &interval, const PlanOptions &options, int below,
                              int above) {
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
        WhatIfRow row = RowAt(interval, options, staff);
        row.required = required > 0 && k == 0;
        rows.push_back(row);
    }
    return rows;
}

} // namespace plan
