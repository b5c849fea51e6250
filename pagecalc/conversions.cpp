// SPDX-License-Identifier: MIT
#include "pagecalc/conversions.h"

namespace pagecalc {

AgentsLoad AgentsPageLoad(float calls, std::int32_t ahtSeconds, std::int32_t minutes) {
    AgentsLoad load{ahtSeconds == 0 ? 1 : ahtSeconds, 0.0f, 0.0};
    // 30 calls in 15 minutes become 60 / 15 x 30 = 120 an hour; the test also prevents division by
    // zero.
    if (minutes > 0)
        load.callsPerHour = static_cast<float>(60.0L / minutes * static_cast<long double>(calls));
    // At 180 s, 120 calls an hour make 6 Erlangs; a negative rate stays in callsPerHour but leaves
    // workload 0.
    if (load.callsPerHour > 0)
        load.workload = static_cast<double>(static_cast<long double>(load.handleTime) *
                                            load.callsPerHour / 3600);
    return load;
}

float PercentToFraction(double percent) {
    return static_cast<float>(static_cast<long double>(percent) / 100);
}

double FractionToPercent(float fraction) {
    return static_cast<double>(static_cast<long double>(fraction) * 100);
}

float AtLeastOneAgent(float staff) {
    // Fractions such as 0.5 and negative staff pass unchanged.
    return staff == 0 ? 1.0f : staff;
}

} // namespace pagecalc
