// SPDX-License-Identifier: MIT
#include "plan/describe.h"

#include "pagecalc/fieldtext.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace plan {
namespace {

// Puts a plan's models, goals and measures into sentences. The longer texts walk the plan's
// intervals or its options, append clauses to one string and return it, leaving the plan
// unchanged. ModelText hands over to ErlangXText as soon as one interval used that model, and
// DefinitionsText asks HasLinesOrRedials whether blocking needs explaining. Percentages and
// seconds are formatted with a decimal point, whatever mark the input file used.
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
    // For whole steps the cast drops a fraction, 12.5 giving "12", so Whole suits only a staff
    // that is a whole count already.
    return step == StaffStep::Hundredth ? pagecalc::FieldText(agents, 2, ".")
                                        : std::to_string(static_cast<std::int64_t>(agents));
}

namespace {

// A range of values over the intervals: one figure, or "low to high by interval".
struct Span {
    // The bounds start crossed over, so the first value added becomes both of them. With nothing
    // added `most` stays at minus infinity, which ErlangXText takes as its sign that no interval
    // had a patience.
    double least = std::numeric_limits<double>::infinity();
    double most = -std::numeric_limits<double>::infinity();
    void Add(double v) {
        least = std::min(least, v);
        most = std::max(most, v);
    }
    std::string Text(int decimals, const std::string &unit) const {
        const std::string high = pagecalc::FieldText(most, decimals, ".") + unit;
        // The unit follows the upper figure only: patiences of 60 and 180 give "60 to 180 s by
        // interval".
        return least == most
                   ? high
                   : pagecalc::FieldText(least, decimals, ".") + " to " + high + " by interval";
    }
};

// The Erlang X intervals' callers, lines and redials: "Erlang X: mean patience 120 s, 40 lines,
// 50% of abandoned calls redial", and how many intervals other models planned.
std::string ErlangXText(const Plan &plan) {
    Span patience, lines;
    std::size_t count = 0, unlimited = 0, erlangC = 0;
    for (const IntervalPlan &interval : plan.intervals) {
        const IntervalInputs &in = interval.inputs;
        if (interval.method.model != Model::ErlangX) {
            // Counts the intervals of other models that have no patience; whether that is all of
            // them decides the wording at the end.
            erlangC += in.patienceSeconds ? 0 : 1;
            continue;
        }
        ++count;
        if (in.patienceSeconds) patience.Add(*in.patienceSeconds);
        if (interval.result.lines)
            lines.Add(*interval.result.lines);
        else
            ++unlimited;
    }
    std::string text = "Erlang X: ";
    text += patience.most < 0 ? "callers wait until answered"
                              : "mean patience " + patience.Text(2, " s");
    // When no Erlang X interval had a line limit, `lines` holds no value and its infinities must
    // not be printed.
    if (unlimited == count)
        text += ", no line limit";
    else
        text += (lines.least == lines.most ? ", " + lines.Text(0, " lines")
                                           : ", lines " + lines.Text(0, "")) +
                (unlimited > 0 ? " or no limit" : "");
    const PlanOptions &o = plan.options;
    if (o.redialPercent > 0)
        text += ", " + Percent(o.redialPercent) + " of abandoned" +
                (o.redialBlocked ? " and blocked" : "") + " calls redial";
    const std::size_t others = plan.intervals.size() - count;
    // If all the others lack a patience they are called Erlang C; once one has a patience the text
    // says "A or C" without counting them apart. With 10 intervals, 7 of them Erlang X, it ends in
    // "Erlang C for 3 intervals without".
    if (others > 0)
        text += std::string(others == erlangC ? ", Erlang C for " : ", Erlang A or C for ") +
                std::to_string(others) + (others == 1 ? " interval" : " intervals") + " without";
    return text;
}

} // namespace

bool HasLinesOrRedials(const Plan &plan) {
    // The options alone do not settle it, since an interval can have lines of its own.
    const PlanOptions &o = plan.options;
    return o.lines || o.maxBlockedPercent > 0 || o.redialPercent > 0 ||
           std::any_of(plan.intervals.begin(), plan.intervals.end(),
                       [](const IntervalPlan &p) { return p.inputs.lines.has_value(); });
}

std::string DefinitionsText(const Plan &plan) {
    const bool lines = HasLinesOrRedials(plan);
    // After this return the Offered case below is reached only for a plan with lines or redials.
    // It repeats the wording of the constant in pieces, so a change to one belongs in the other.
    if (plan.options.serviceLevelOf == ServiceLevelOf::Offered && !lines) return kDefinitionsText;
    std::string text = "Service level: ";
    switch (plan.options.serviceLevelOf) {
    case ServiceLevelOf::Offered:
        text += "calls answered within the answer time over all calls offered, abandoned calls "
                "included";
        break;
    case ServiceLevelOf::Answered:
        text += "calls answered within the answer time over the calls answered";
        break;
    case ServiceLevelOf::Virtual:
        text += "calls whose wait, were the caller patient, would end within the answer time, "
                "over all calls offered";
        break;
    }
    text += "; ASA: mean wait of answered calls; occupancy: carried traffic over agents";
    if (lines)
        text += "; blocked: calls, redials included, that find every line busy; the other "
                "measures count the calls that get a line";
    return text;
}

std::string ModelText(const Plan &plan, std::string_view separator) {
    double least = std::numeric_limits<double>::infinity(), most = 0;
    std::size_t erlangA = 0, realStaff = 0;
    for (const IntervalPlan &interval : plan.intervals) {
        switch (interval.method.model) {
        case Model::ErlangA: {
            // A missing patience would count as 0 and show as the lower end of the range.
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
        case Model::ErlangX: // ErlangXText describes these
            break;
        }
    }
    std::string text;
    if (std::any_of(plan.intervals.begin(), plan.intervals.end(),
                    [](const IntervalPlan &p) { return p.method.model == Model::ErlangX; })) {
        text = ErlangXText(plan);
    } else if (erlangA == 0) {
        // One ErlangCRealStaff interval is enough for the longer wording; a mix of the two Erlang
        // C kinds is not counted out.
        text = realStaff > 0 ? "Erlang C for real staff: callers wait until answered"
                             : "Erlang C: callers wait until answered";
    } else {
        text = "Erlang A: mean patience " +
               (least == most
                    ? Seconds(most)
                    : pagecalc::FieldText(least, 2, ".") + " to " + Seconds(most) + " by interval");
        // Erlang X is ruled out in this branch, so what is not Erlang A is one of the Erlang C
        // kinds, and both are counted together.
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
    // These two qualify the goal, so they follow it after a comma instead of the separator;
    // Offered adds nothing.
    if (o.serviceLevelOf == ServiceLevelOf::Answered) text += ", counted over calls answered";
    if (o.serviceLevelOf == ServiceLevelOf::Virtual) text += ", counted by virtual wait";
    // Zero means not set. The caps on abandonment and blocking and the least staff then drop out
    // of the text, whereas occupancy and shrinkage below say in words that there is none.
    if (o.maxAbandonPercent > 0) {
        text += separator;
        text += "abandoned at most " + Percent(o.maxAbandonPercent);
    }
    if (o.maxBlockedPercent > 0) {
        text += separator;
        text += "blocked at most " + Percent(o.maxBlockedPercent);
    }
    if (o.minAgents > 0) {
        text += separator;
        text += "at least " + pagecalc::FieldText(o.minAgents, 0, ".") +
                (o.minAgents == 1 ? " agent" : " agents") + " per interval";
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
