// SPDX-License-Identifier: MIT
#include "plan/describe.h"

#include "pagecalc/fieldtext.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace plan {
namespace {

std::string Percent(double v) {
    return pagecalc::FieldText(v, 2, ".") + "%";
}

std::string Seconds(double v) {
    return pagecalc::FieldText(v, 2, ".") + " s";
}

} // namespace

std::string StaffText(double agents, bool fractional) {
    return fractional ? pagecalc::FieldText(agents, 2, ".")
                      : std::to_string(static_cast<std::int64_t>(agents));
}

std::string ModelText(const Forecast &forecast, const PlanOptions &options,
                      std::string_view separator) {
    double least = std::numeric_limits<double>::infinity(), most = 0;
    std::size_t without = 0;
    for (const ForecastRow &row : forecast.rows) {
        const double patience = RowPatience(row, options);
        if (patience > 0) {
            least = std::min(least, patience);
            most = std::max(most, patience);
        } else {
            ++without;
        }
    }
    std::string text;
    if (most == 0) {
        text = options.fractional ? "Erlang C for real staff: callers wait until answered"
                                  : "Erlang C: callers wait until answered";
    } else {
        text = "Erlang A: mean patience " +
               (least == most
                    ? Seconds(most)
                    : pagecalc::FieldText(least, 2, ".") + " to " + Seconds(most) + " by interval");
        if (without > 0)
            text += ", Erlang C for " + std::to_string(without) +
                    (without == 1 ? " interval" : " intervals") + " without";
    }
    text += separator;
    text += options.fractional ? "staff to 0.01 agent" : "whole agents";
    return text;
}

std::string GoalsText(const PlanOptions &o, std::string_view separator) {
    std::string text = o.goal == Goal::ServiceLevel
                           ? "Goal: " + Percent(o.serviceLevelPercent) +
                                 " of calls answered within " + Seconds(o.answerSeconds)
                           : "Goal: average speed of answer at most " + Seconds(o.asaSeconds) +
                                 ", service level within " + Seconds(o.answerSeconds);
    if (o.maxAbandonPercent > 0) {
        text += separator;
        text += "abandoned at most " + Percent(o.maxAbandonPercent);
    }
    text += separator;
    text += o.maxOccupancyPercent > 0 ? "occupancy cap " + Percent(o.maxOccupancyPercent)
                                      : std::string("no occupancy cap");
    text += separator;
    text += o.shrinkagePercent > 0 ? "shrinkage " + Percent(o.shrinkagePercent)
                                   : std::string("no shrinkage");
    return text;
}

} // namespace plan
