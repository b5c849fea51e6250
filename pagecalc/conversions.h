// SPDX-License-Identifier: MIT
// What the calculator pages do between their fields and trf1: the Agents page's load of one
// interval, and percentages to and from the fractions trf1 works in. Each quotient and product
// runs in extended precision and is stored as the single or double the page holds.
#pragma once

#include <cstdint>

namespace pagecalc {

// The Agents page's inputs to the staffing solvers for one interval.
struct AgentsLoad {
    std::int32_t handleTime; // the AHT in whole seconds; an AHT of 0 counts as 1 second
    float callsPerHour;      // 60 / minutes x calls; 0 for an interval of 0 minutes or less
    double workload;         // handleTime x callsPerHour / 3600 Erlangs; 0 without calls
};
AgentsLoad AgentsPageLoad(float calls, std::int32_t ahtSeconds, std::int32_t minutes);

// A percentage from a field as the single-precision fraction trf1 takes: percent / 100.
float PercentToFraction(double percent);

// A fraction from trf1 as the percentage a page shows: fraction x 100, unrounded.
double FractionToPercent(float fraction);

// A staff of 0 counts as one agent for the measures of a given staff.
float AtLeastOneAgent(float staff);

} // namespace pagecalc
