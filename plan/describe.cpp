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

StaffStep PlanStaffStep(const Plan &plan) {
    const bool hundredths =
        std::any_of(plan.intervals.begin(), plan.intervals.end(),
                    [](const IntervalPlan &p) { return p.method.step == StaffStep::Hundredth; });
    return hundredths ? StaffStep::Hundredth : StaffStep::Whole;
}

std::string StaffText(double agents, StaffStep step) {
    return step == StaffStep::Hundredth ? pagecalc::FieldText(agents, 2, ".")
                                        : std::to_string(static_cast<std::int64_t>(agents));
}

std::string ModelText(const Plan &plan, std::string_view separator) {
    double least = std::numeric_limits<double>::infinity(), most = 0;
    std::size_t erlangA = 0, realStaff = 0;
    for (const IntervalPlan &interval : plan.intervals) {
        switch (interval.method.model) {
        case Model::ErlangA: {
            const double patience = interval.inputs.patienceSeconds.value_or(0);
            least = std::min(least, patience);
            most = std::max(most, patience);
            ++erlangA;
            break;
        }
        case Model::ErlangCRealStaff:
            ++realStaff;
            break;
        case Model::ErlangCAgentsPage:
            break;
        }
    }
    std::string text;
    if (erlangA == 0) {
        text = realStaff > 0 ? "Erlang C for real staff: callers wait until answered"
                             : "Erlang C: callers wait until answered";
    } else {
        text = "Erlang A: mean patience " +
               (least == most
                    ? Seconds(most)
                    : pagecalc::FieldText(least, 2, ".") + " to " + Seconds(most) + " by interval");
        const std::size_t without = plan.intervals.size() - erlangA;
        if (without > 0)
            text += ", Erlang C for " + std::to_string(without) +
                    (without == 1 ? " interval" : " intervals") + " without";
    }
    text += separator;
    text += PlanStaffStep(plan) == StaffStep::Hundredth ? "staff to 0.01 agent" : "whole agents";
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
