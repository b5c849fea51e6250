// SPDX-License-Identifier: MIT
#include "plan/numberrange.h"

#include "pagecalc/fieldtext.h"

namespace plan {

std::string RangeText(const NumberRange &range) {
    const std::string low = pagecalc::FieldText(range.low, 2, ".");
    const std::string high = pagecalc::FieldText(range.high, 2, ".");
    // The low bound picks the phrase that the high bound's words must fit: 0 excluded and 24
    // included skips this branch, giving "above 0 and at most 24".
    if (range.lowIncluded)
        return "from " + low + (range.highIncluded ? " to " : " up to but not including ") + high;
    return "above " + low + (range.highIncluded ? " and at most " : " and below ") + high;
}

} // namespace plan
