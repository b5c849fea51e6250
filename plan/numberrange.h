// SPDX-License-Identifier: MIT
// A range of accepted numbers, written once beside the value it bounds: the readers check a
// value against it, and their messages name it.
#pragma once

#include <string>

namespace plan {

struct NumberRange {
    double low;
    double high;
    bool lowIncluded = true;
    bool highIncluded = true;

    // False for NaN.
    constexpr bool Contains(double value) const {
        return (lowIncluded ? value >= low : value > low) &&
               (highIncluded ? value <= high : value < high);
    }
};

// The range in words for a message, its bounds as a result field with two decimals shows them:
// "from 0 to 100", "from 0 up to but not including 100", "above 0 and at most 99999", "above 0
// and below 100".
std::string RangeText(const NumberRange &range);

} // namespace plan
