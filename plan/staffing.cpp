// SPDX-License-Identifier: MIT
#include "plan/staffing.h"

#include "pagecalc/conversions.h"
#include "pagecalc/fieldtext.h"
#include "plan/commandargs.h"
#include "plan/inputerror.h"
#include "plan/planprogress.h"
#include "queueing/queueing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace plan {

std::optional<std::int64_t> ScheduledAgents(std::int64_t required, double shrinkagePercent) {
    const long double exact = static_cast<long double>(required) * 100 /
                              (100 - static_cast<long double>(shrinkagePercent));
    // Also false for NaN; below the bound, the rounded counts below fit it as well.
    if (!(exact <= static_cast<long double>(kMaxScheduledAgents))) return std::nullopt;
    const long double whole = std::round(exact);
    // 16 / (1 - 0.2) is 20 on paper; do not let the binary 0.2 turn it into 21.
    if (std::fabs(exact - whole) <= whole * 1e-12L) return static_cast<std::int64_t>(whole);
    return static_cast<std::int64_t>(std::ceil(exact));
}

std::optional<double> ScheduledHundredths(double required, double shrinkagePercent) {
    const auto hundredths =
        ScheduledAgents(static_cast<std::int64_t>(std::llround(required * 100)), shrinkagePercent);
    if (!hundredths) return std::nullopt;
    return static_cast<double>(*hundredths) / 100;
}

namespace {

// The occupancy cap as trf1 takes it: the largest occupancy (a single fraction) whose percentage,
// as the report shows it, does not exceed the cap; 1 without a cap. A staff whose occupancy shows
// as 85.000 meets a cap of 85 even when the single behind it is 85.000002 %. The singles of
// [0, 1] are ordered like their bit patterns, so halving over the patterns finds it.
float OccupancyLimit(double maxOccupancyPercent) {
    const auto meets = [maxOccupancyPercent](std::uint32_t bits) {
        return pagecalc::HeldValue(pagecalc::FractionToPercent(std::bit_cast<float>(bits)),
                                   kOccupancyDecimals) <= maxOccupancyPercent;
    };
    std::uint32_t hi = std::bit_cast<std::uint32_t>(1.0f);
    if (maxOccupancyPercent <= 0 || meets(hi)) return 1;
    std::uint32_t lo = 0; // 0 % meets any cap above 0
    while (hi - lo > 1) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        (meets(mid) ? lo : hi) = mid;
    }
    return std::bit_cast<float>(lo);
}

// The patience a row is planned with: its own, else the options'.
std::optional<double> PatienceOf(const ForecastRow &row, const PlanOptions &options) {
    return row.patienceSeconds ? row.patienceSeconds : options.patienceSeconds;
}

// The inputs of a forecast row, written into an interval's plan in place.
void SetInputs(IntervalInputs &inputs, const ForecastRow &row, std::int32_t minutes,
               const PlanOptions &options) {
    inputs.start = row.start;
    inputs.startMinute = row.startMinute;
    inputs.calls = row.calls;
    inputs.ahtSeconds = row.ahtSeconds;
    inputs.minutes = minutes;
    inputs.patienceSeconds = PatienceOf(row, options);
    inputs.line = row.line;
    inputs.lines = row.lines ? row.lines : options.lines;
    inputs.redialPercent = options.redialPercent;
    inputs.redialBlocked = options.redialBlocked;
    inputs.minAgents = row.minAgents.value_or(options.minAgents);
}

IntervalResult StaffWithTrf1(const pagecalc::AgentsLoad &load, const PlanOptions &options,
                             float occupancyLimit) {
    const std::int32_t aht = load.handleTime;
    const float cph = load.callsPerHour;
    const float answer = static_cast<float>(options.answerSeconds);

    // The solver, the cap and the measures of the staff: one Erlang B pass.
    trf1::Staffing staffing{};
    if (options.goal == Goal::ServiceLevel) {
        const float target = pagecalc::PercentToFraction(options.serviceLevelPercent);
        staffing = trf1::StaffForServiceLevel(aht, target, answer, cph, occupancyLimit);
    } else {
        staffing = trf1::StaffForASA(aht, static_cast<float>(options.asaSeconds), answer, cph,
                                     occupancyLimit);
    }

    const trf1::AgentMeasures &m = staffing.measures;
    IntervalResult result;
    result.workloadErlangs = load.workload;
    result.agentsRequired = staffing.agents;
    result.serviceLevelPercent = pagecalc::FractionToPercent(m.serviceLevel);
    result.asaSeconds = m.asa;
    result.delayedPercent = pagecalc::FractionToPercent(m.delayed);
    result.occupancyPercent = pagecalc::FractionToPercent(m.occupancy);
    const auto scheduled = ScheduledAgents(staffing.agents, options.shrinkagePercent);
    result.agentsScheduled = scheduled ? static_cast<double>(*scheduled) : -1;
    return result;
}

// The goals of the options as the queueing library takes them, in fractions and seconds. Here
// the occupancy cap is judged on the double itself: unlike trf1's singles, it has no stored
// value just above the cap that shows as the cap.
queueing::Goals QueueingGoals(const PlanOptions &options) {
    queueing::Goals goals;
    goals.answerSeconds = options.answerSeconds;
    if (options.goal == Goal::ServiceLevel)
        goals.serviceLevel = options.serviceLevelPercent / 100;
    else
        goals.maxAsa = options.asaSeconds;
    if (options.maxAbandonPercent > 0) goals.maxAbandon = options.maxAbandonPercent / 100;
    if (options.maxOccupancyPercent > 0) goals.maxOccupancy = options.maxOccupancyPercent / 100;
    return goals;
}

// The measures of a staff from the queueing library, in percent, with the service level counted.
void SetMeasures(IntervalResult &result, const queueing::Measures &at, double serviceLevel) {
    result.serviceLevelPercent = serviceLevel * 100;
    result.asaSeconds = at.asa;
    result.delayedPercent = at.probWait * 100;
    result.occupancyPercent = at.occupancy * 100;
    result.abandonedPercent = at.probAbandon * 100;
}

// The staff scheduled for a staff in the step after shrinkage; -1 beyond an exact count.
double Scheduled(double staff, double shrinkagePercent, StaffStep step) {
    if (step == StaffStep::Hundredth)
        return ScheduledHundredths(staff, shrinkagePercent).value_or(-1);
    const auto whole = ScheduledAgents(static_cast<std::int64_t>(staff), shrinkagePercent);
    return whole ? static_cast<double>(*whole) : -1;
}

// Erlang A, or Erlang C for a real staff without patience, through the queueing library in
// double precision, with the same calls per hour and handle time as the trf1 path. The library
// takes no patience as +infinity; the planner never hands it 0, which there means Erlang B.
IntervalResult StaffWithQueueing(const pagecalc::AgentsLoad &load, const PlanOptions &options,
                                 const std::optional<double> &patienceSeconds, StaffStep step) {
    const double cph = load.callsPerHour;
    const double aht = load.handleTime;
    const double patience = patienceSeconds.value_or(std::numeric_limits<double>::infinity());
    const bool hundredths = step == StaffStep::Hundredth;

    IntervalResult result;
    result.workloadErlangs = load.workload;
    double staff = queueing::LeastStaff(cph, aht, patience, QueueingGoals(options),
                                        hundredths ? queueing::StaffStep::Hundredth
                                                   : queueing::StaffStep::Whole);
    if (!std::isfinite(staff)) return result; // no staff within the library's reach: 0 agents
    // Whole staff starts at one agent, as the Agents page's: an interval is never left to no
    // one. Fractional staff is the least that serves the calls, nothing without calls.
    if (!hundredths)
        staff = std::max(staff, 1.0);
    else if (cph > 0)
        staff = std::max(staff, 0.01);

    const queueing::Measures at =
        queueing::ErlangA(staff, cph, aht, patience, options.answerSeconds);
    result.agentsRequired = staff;
    SetMeasures(result, at, at.serviceLevel);
    result.agentsScheduled = Scheduled(staff, options.shrinkagePercent, step);
    return result;
}

queueing::ServiceLevelOf QueueingServiceLevelOf(ServiceLevelOf of) {
    switch (of) {
    case ServiceLevelOf::Answered:
        return queueing::ServiceLevelOf::Answered;
    case ServiceLevelOf::Virtual:
        return queueing::ServiceLevelOf::Virtual;
    case ServiceLevelOf::Offered:
        break;
    }
    return queueing::ServiceLevelOf::Offered;
}

// One interval's Erlang X: its load, callers and lines, and the options' goals and step.
struct XInterval {
    double cph;
    double aht;
    double patience; // +infinity: callers wait until answered
    double redialShare;
    bool redialBlocked;
    const PlanOptions &options;
    StaffStep step;

    queueing::XMeasures At(double staff, double lines) const {
        return queueing::ErlangX(staff, cph, aht, patience, options.answerSeconds, lines,
                                 redialShare, redialBlocked);
    }
    // The least staff meeting every goal at the lines, at least one agent as StaffWithQueueing's;
    // +infinity where none does.
    double LeastStaff(double lines) const {
        const bool hundredths = step == StaffStep::Hundredth;
        const double staff = queueing::LeastStaffX(
            cph, aht, patience, QueueingGoals(options),
            hundredths ? queueing::StaffStep::Hundredth : queueing::StaffStep::Whole, lines,
            redialShare, redialBlocked, QueueingServiceLevelOf(options.serviceLevelOf));
        if (!std::isfinite(staff)) return std::numeric_limits<double>::infinity();
        if (!hundredths) return std::max(staff, 1.0);
        return cph > 0 ? std::max(staff, 0.01) : staff;
    }
    bool Meets(const queueing::XMeasures &m) const {
        return queueing::MeetsGoals(m, QueueingGoals(options),
                                    QueueingServiceLevelOf(options.serviceLevelOf));
    }
};

// The staff and lines of an interval without lines of its own: the staff with no line limit,
// then the least lines at it that meet the blocking cap, then more staff if a goal fails at
// those lines. Lines +infinity where the cap needs more than the library searches.
std::pair<double, double> StaffAndSizedLines(const XInterval &x) {
    constexpr double kNoLimit = std::numeric_limits<double>::infinity();
    double staff = x.LeastStaff(kNoLimit);
    if (!std::isfinite(staff)) return {staff, kNoLimit};
    const double lines =
        queueing::LeastLines(staff, x.cph, x.aht, x.patience, x.options.maxBlockedPercent / 100,
                             x.redialShare, x.redialBlocked);
    if (!std::isfinite(lines)) return {staff, kNoLimit};
    if (!x.Meets(x.At(staff, lines))) staff = x.LeastStaff(lines);
    return {staff, lines};
}

// The Erlang X measures of a staff at the lines, in percent, with the blocking and the calls made
// again in an interval of `minutes`.
void SetXMeasures(IntervalResult &result, const XInterval &x, double staff, double lines,
                  std::int32_t minutes) {
    const queueing::XMeasures at = x.At(staff, lines);
    SetMeasures(result, at.measures,
                queueing::ServiceLevel(at, QueueingServiceLevelOf(x.options.serviceLevelOf)));
    result.blockedPercent = at.probBlock * 100;
    result.redialsPerInterval = (at.callsPerHour - x.cph) * minutes / 60;
}

// The Erlang X of an interval's inputs and load.
XInterval XIntervalOf(const pagecalc::AgentsLoad &load, const IntervalInputs &inputs,
                      const PlanOptions &options, StaffStep step) {
    return {load.callsPerHour,
            static_cast<double>(load.handleTime),
            inputs.patienceSeconds.value_or(std::numeric_limits<double>::infinity()),
            inputs.redialPercent / 100,
            inputs.redialBlocked,
            options,
            step};
}

// Erlang X through the queueing library: the staff as PlanInterval says, the measures at it over
// the calls that get a line, the blocking and the redials.
IntervalResult StaffWithErlangX(const pagecalc::AgentsLoad &load, const IntervalInputs &inputs,
                                const PlanOptions &options, StaffStep step) {
    constexpr double kNoLimit = std::numeric_limits<double>::infinity();
    const XInterval x = XIntervalOf(load, inputs, options, step);
    IntervalResult result;
    result.workloadErlangs = load.workload;
    const bool sized = !inputs.lines && options.maxBlockedPercent > 0;
    const auto [staff, lines] = sized ? StaffAndSizedLines(x)
                                      : std::pair{x.LeastStaff(inputs.lines.value_or(kNoLimit)),
                                                  inputs.lines.value_or(kNoLimit)};
    if (!std::isfinite(staff)) return result; // no staff within the library's reach: 0 agents
    SetXMeasures(result, x, staff, lines, inputs.minutes);
    result.agentsRequired = staff;
    result.agentsScheduled = Scheduled(staff, options.shrinkagePercent, step);
    if (std::isfinite(lines)) result.lines = lines;
    result.blockingAboveCap =
        options.maxBlockedPercent > 0 && result.blockedPercent > options.maxBlockedPercent;
    return result;
}

// Plans an interval from its inputs: ChooseMethod, then that method's staffing.
void StaffInterval(IntervalPlan &interval, const PlanOptions &options, float occupancyLimit) {
    const IntervalInputs &inputs = interval.inputs;
    interval.method = ChooseMethod(inputs, options);
    const pagecalc::AgentsLoad load =
        pagecalc::AgentsPageLoad(inputs.calls, inputs.ahtSeconds, inputs.minutes);
    switch (interval.method.model) {
    case Model::ErlangCAgentsPage:
        interval.result = StaffWithTrf1(load, options, occupancyLimit);
        break;
    case Model::ErlangCRealStaff:
    case Model::ErlangA:
        interval.result =
            StaffWithQueueing(load, options, inputs.patienceSeconds, interval.method.step);
        break;
    case Model::ErlangX:
        interval.result = StaffWithErlangX(load, inputs, options, interval.method.step);
        break;
    }
    IntervalResult &result = interval.result;
    // No calls need no agents, in every model; the measures stay those of an idle interval.
    if (inputs.calls == 0) {
        result.agentsRequired = 0;
        result.agentsScheduled = 0;
    }
    if (inputs.minAgents > result.agentsRequired &&
        !(result.agentsRequired == 0 && result.workloadErlangs > 0))
        interval.result = MeasuresAtStaff(interval, options, inputs.minAgents);
}

} // namespace

IntervalMethod ChooseMethod(const std::optional<double> &patienceSeconds,
                            const PlanOptions &options) {
    const StaffStep step = options.fractional ? StaffStep::Hundredth : StaffStep::Whole;
    if (patienceSeconds) return {Model::ErlangA, step};
    if (options.fractional) return {Model::ErlangCRealStaff, step};
    return {Model::ErlangCAgentsPage, step};
}

IntervalMethod ChooseMethod(const IntervalInputs &inputs, const PlanOptions &options) {
    const IntervalMethod method = ChooseMethod(inputs.patienceSeconds, options);
    const bool counted =
        options.serviceLevelOf != ServiceLevelOf::Offered && inputs.patienceSeconds;
    if (inputs.lines || options.maxBlockedPercent > 0 || inputs.redialPercent > 0 || counted)
        return {Model::ErlangX, method.step};
    return method;
}

IntervalPlan PlanInterval(const IntervalInputs &inputs, const PlanOptions &options) {
    IntervalPlan interval{inputs, {}, {}};
    StaffInterval(interval, options, OccupancyLimit(options.maxOccupancyPercent));
    return interval;
}

void CheckWorkloads(const Forecast &forecast, const PlanOptions &options) {
    const std::string limit = std::to_string(trf1::kMaxStartingStaff);
    for (const auto &row : forecast.rows) {
        IntervalInputs inputs;
        SetInputs(inputs, row, forecast.intervalMinutes, options);
        if (ChooseMethod(inputs, options).model != Model::ErlangCAgentsPage) continue;
        const pagecalc::AgentsLoad load =
            pagecalc::AgentsPageLoad(row.calls, row.ahtSeconds, forecast.intervalMinutes);
        if (load.workload >= kMaxWorkloadErlangs)
            throw InputError(forecast.source, row.line, 0,
                             "the workload of this interval is " + limit +
                                 " Erlangs or more, beyond what the staffing model can staff; "
                                 "expected fewer calls or a shorter AHT");
        // The cap alone needs workload / cap agents; the solvers search no further than
        // their limit, so a cap that asks for more is refused before any search.
        if (options.maxOccupancyPercent > 0 &&
            static_cast<long double>(load.workload) * 100 /
                    static_cast<long double>(options.maxOccupancyPercent) >
                trf1::kMaxStartingStaff)
            throw InputError(forecast.source, row.line, 0,
                             "an occupancy of at most " +
                                 pagecalc::FieldText(options.maxOccupancyPercent, 2, ".") +
                                 " % would take more than " + limit +
                                 " agents in this interval, beyond what the staffing model can "
                                 "staff; expected a higher --max-occupancy");
    }
}

namespace {

// True when the staff of an interval is no plan: no staff found for its load, or a scheduled
// staff too large to count.
bool NoPlan(const IntervalResult &result) {
    return (result.agentsRequired == 0 && result.workloadErlangs > 0) || result.agentsScheduled < 0;
}

// Refuses an interval for which NoPlan holds, naming its row.
[[noreturn]] void RefuseInterval(const std::string &source, const IntervalPlan &interval) {
    const IntervalResult &result = interval.result;
    const int line = interval.inputs.line;
    if (result.agentsRequired == 0 && result.workloadErlangs > 0)
        throw InputError(source, line, 0,
                         "the staffing model finds no staff for this interval's workload of " +
                             pagecalc::FieldText(result.workloadErlangs, 3, ".") + " Erlangs" +
                             (interval.method.model == Model::ErlangCAgentsPage
                                  ? "; expected fewer calls or a shorter AHT"
                                  : " that meets every goal; expected fewer calls, a shorter AHT "
                                    "or looser goals"));
    throw InputError(source, line, 0,
                     "the staff scheduled for this interval after shrinkage would pass " +
                         std::to_string(kMaxScheduledAgents) +
                         " agents; expected a smaller shrinkage");
}

// Adds an interval's calls to the totals: those offered, and those abandoned, blocked and made
// again. Under Erlang X the shares count every attempt, redials included, and abandonment only
// the attempts that get a line.
void AddCalls(PlanTotals &totals, const IntervalPlan &interval) {
    using L = long double;
    const IntervalResult &r = interval.result;
    const L calls = interval.inputs.calls;
    totals.calls += calls;
    if (interval.method.model != Model::ErlangX) {
        totals.callsAbandoned += calls * static_cast<L>(r.abandonedPercent) / 100;
        return;
    }
    const L attempts = calls + static_cast<L>(r.redialsPerInterval);
    const L blocked = attempts * static_cast<L>(r.blockedPercent) / 100;
    totals.callsBlocked += blocked;
    totals.callsAbandoned += (attempts - blocked) * static_cast<L>(r.abandonedPercent) / 100;
    totals.redials += static_cast<L>(r.redialsPerInterval);
}

} // namespace

Plan PlanForecast(const Forecast &forecast, const PlanOptions &options) {
    return PlanForecast(forecast, options, PlanProgress{});
}

Plan PlanForecast(const Forecast &forecast, const PlanOptions &options,
                  const PlanProgress &progress) {
    Plan plan;
    plan.source = forecast.source;
    plan.intervalMinutes = forecast.intervalMinutes;
    plan.clockTimes = forecast.clockTimes;
    plan.options = options;
    plan.intervals.reserve(forecast.rows.size());
    const long double hours = static_cast<long double>(forecast.intervalMinutes) / 60;
    const float occupancyLimit = OccupancyLimit(options.maxOccupancyPercent);
    const std::size_t total = forecast.rows.size();
    for (const auto &row : forecast.rows) {
        const std::size_t done = plan.intervals.size();
        if (progress && done % kProgressStride == 0 && !progress(done, total))
            throw PlanCancelled();
        // Made in place: a year of intervals is planned without moving any.
        IntervalPlan &interval = plan.intervals.emplace_back();
        SetInputs(interval.inputs, row, forecast.intervalMinutes, options);
        StaffInterval(interval, options, occupancyLimit);
        if (NoPlan(interval.result)) RefuseInterval(forecast.source, interval);
        AddCalls(plan.totals, interval);
        const IntervalResult &result = interval.result;
        plan.totals.agentHoursRequired += result.agentsRequired * hours;
        plan.totals.agentHoursScheduled += result.agentsScheduled * hours;
    }
    return plan;
}

IntervalResult MeasuresAtStaff(const IntervalPlan &interval, const PlanOptions &options,
                               double staff) {
    const IntervalInputs &inputs = interval.inputs;
    const pagecalc::AgentsLoad load =
        pagecalc::AgentsPageLoad(inputs.calls, inputs.ahtSeconds, inputs.minutes);
    IntervalResult result = interval.result;
    result.agentsRequired = staff;
    switch (interval.method.model) {
    case Model::ErlangCAgentsPage: {
        const trf1::AgentMeasures m =
            trf1::MeasuresForStaff(load.handleTime, static_cast<float>(staff),
                                   static_cast<float>(options.answerSeconds), load.callsPerHour);
        result.serviceLevelPercent = pagecalc::FractionToPercent(m.serviceLevel);
        result.asaSeconds = m.asa;
        result.delayedPercent = pagecalc::FractionToPercent(m.delayed);
        result.occupancyPercent = pagecalc::FractionToPercent(m.occupancy);
        break;
    }
    case Model::ErlangCRealStaff:
    case Model::ErlangA: {
        const double patience =
            inputs.patienceSeconds.value_or(std::numeric_limits<double>::infinity());
        const queueing::Measures at = queueing::ErlangA(staff, load.callsPerHour, load.handleTime,
                                                        patience, options.answerSeconds);
        SetMeasures(result, at, at.serviceLevel);
        break;
    }
    case Model::ErlangX:
        SetXMeasures(result, XIntervalOf(load, inputs, options, interval.method.step), staff,
                     result.lines.value_or(std::numeric_limits<double>::infinity()),
                     inputs.minutes);
        result.blockingAboveCap =
            options.maxBlockedPercent > 0 && result.blockedPercent > options.maxBlockedPercent;
        break;
    }
    result.agentsScheduled = Scheduled(staff, options.shrinkagePercent, interval.method.step);
    return result;
}

void CheckCallerOptions(const PlanOptions &options, const Forecast &forecast) {
    const bool patience = options.patienceSeconds || forecast.patienceColumn > 0;
    const bool lines = options.lines || forecast.linesColumn > 0 || options.maxBlockedPercent > 0;
    const std::string withoutPatience = "without --patience or a " + std::string(kPatienceColumn) +
                                        " column in the forecast callers wait until answered";
    // With infinite patience nobody hangs up: a cap on abandonment would be met by any staff.
    if (options.maxAbandonPercent > 0 && !patience)
        throw UsageError("--max-abandon: " + withoutPatience +
                         " and none hang up; give --patience SECONDS");
    // Callers who never hang up hold their lines however long the queue: no number of lines
    // is sure to meet a cap.
    if (options.maxBlockedPercent > 0 && !patience)
        throw UsageError("--max-blocked: " + withoutPatience +
                         ", holding their lines however long the queue; give --patience SECONDS");
    if (options.redialPercent > 0 && !patience && !lines)
        throw UsageError("--redial: " + withoutPatience +
                         " and, without --lines, a lines column or --max-blocked, none is "
                         "blocked: nobody calls again; give --patience or --lines");
    if (options.redialBlocked && options.redialPercent == 0)
        throw UsageError("--redial-blocked: give --redial P for the share that calls again");
    if (options.redialBlocked && !lines)
        throw UsageError("--redial-blocked: without --lines, a lines column or --max-blocked no "
                         "call is blocked; give --lines N or --max-blocked P");
}

} // namespace plan
