// SPDX-License-Identifier: MIT
// Shrinkage from a profile of events, with the arithmetic of the calculator's Shrinkage page.
#pragma once

#include "pagecalc/shrinkage.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace plan {

struct ShrinkageEvent {
    std::string name;
    double amount = 0;
    pagecalc::RateUnit unit = pagecalc::RateUnit::MinutesPer8HourDay;
    double percent = 0; // as the page shows it: two decimals
};

struct ShrinkageProfile {
    double weekHours = 0;
    double yearHours = 0; // week x 52 as the page holds it (two decimals)
    std::vector<ShrinkageEvent> events;
    double totalPercent = 0; // sum of the shown event percentages, shown at two decimals
};

// Computes year hours, each event's percentage and the total exactly as the page does.
void CalcShrinkage(ShrinkageProfile &profile);

// Reads a profile: "week_hours,<hours>" once, then "<event>,<amount>,<unit>" per event; '#'
// starts a comment line. Units are the page's captions or their short forms. The cells are
// separated by `delimiter`: ',' (with a decimal point) or ';' (with a decimal comma); 0 takes
// it from the first line that is not a comment. The total must lie in [0, 100). Throws
// InputError naming source, line and column.
ShrinkageProfile ReadShrinkageProfile(std::istream &in, const std::string &source,
                                      char delimiter = 0);

} // namespace plan
