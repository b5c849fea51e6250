// SPDX-License-Identifier: MIT
// What a plan records: the options it was made for, and for each interval what it was planned
// from (start, calls, AHT, length, patience), how (the model and the staff step) and what came
// out (the staff and its measures). The reports, the chart and their descriptions read these;
// none works out again which model an interval had, nor pairs the plan with the forecast.
#pragma once

#include "pagecalc/limits.h"
#include "plan/numberrange.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plan {

enum class Goal { ServiceLevel, Asa };

// The values the options below accept, in their units; the patience's also bounds the
// forecast's patience_seconds column, the seconds fields' limit.
inline constexpr NumberRange kServiceLevelRange{0, 100};
inline constexpr NumberRange kSecondsRange{0, pagecalc::kMaxStaffOrSeconds};
inline constexpr NumberRange kOccupancyCapRange{1, 100};
inline constexpr NumberRange kShrinkageRange{0, 100, true, false};
inline constexpr NumberRange kPatienceRange{0, pagecalc::kMaxStaffOrSeconds, false, true};
inline constexpr NumberRange kAbandonCapRange{0, 100, false, false};
// Lines: whole, at least one (an agent talks on a line), at most what LeastLines searches.
inline constexpr NumberRange kLinesRange{1, 1e9};
// The least staff of an interval (--min-agents, a min_agents column): whole agents.
inline constexpr NumberRange kMinAgentsRange{0, pagecalc::kMaxStaffOrSeconds};
// Redials: a share of 100 % would feed every lost call back for ever.
inline constexpr NumberRange kRedialRange{0, 100, true, false};

// Which calls the service level counts: answered within the answer time over all calls
// offered (that get a line), over the calls answered, or the calls whose wait, were their
// callers patient, would end within the answer time (the virtual wait).
enum class ServiceLevelOf { Offered, Answered, Virtual };

struct PlanOptions {
    Goal goal = Goal::ServiceLevel;
    double serviceLevelPercent = 80; // --sl P/T: P, in kServiceLevelRange
    double answerSeconds = 20;       // T: of the goal, or where service level is measured
    double asaSeconds = 20;          // --asa; both in kSecondsRange
    double maxOccupancyPercent = 0;  // 0: no cap; else in kOccupancyCapRange
    double shrinkagePercent = 0;     // in kShrinkageRange
    // Mean patience of callers before they hang up, seconds, in kPatienceRange (Erlang A); none:
    // callers wait until answered (Erlang C). A forecast's patience_seconds column overrides it
    // per row. The queueing library's spellings (+infinity for none, 0 for Erlang B) stay in it.
    std::optional<double> patienceSeconds = {};
    // Most share of offered calls that hang up; 0: no cap; else in kAbandonCapRange.
    double maxAbandonPercent = 0;
    bool fractional = false; // staff as the least multiple of 0.01 agent, not whole agents
    // The service level the goal is judged on and the reports show.
    ServiceLevelOf serviceLevelOf = ServiceLevelOf::Offered;
    // Calls that can be in the system at once (talking plus waiting), whole, in kLinesRange;
    // none: no limit. A forecast's lines column overrides it per row.
    std::optional<double> lines = {};
    // Most share of all calls blocked; 0: no cap; else in kAbandonCapRange. Rows without lines
    // of their own or from `lines` get the least lines that meet it at their staff.
    double maxBlockedPercent = 0;
    double redialPercent = 0;   // share of callers who hang up that call again, in kRedialRange
    bool redialBlocked = false; // the same share of the blocked calls again too
    // The least agents required in every interval, in kMinAgentsRange; a forecast's min_agents
    // column overrides it per row. 0: none, and an interval without calls needs no one.
    double minAgents = 0;

    bool operator==(const PlanOptions &) const = default;
};

// The queueing model an interval is planned with.
enum class Model {
    ErlangCAgentsPage, // Erlang C through trf1, with the Agents page's arithmetic: whole agents
    ErlangCRealStaff,  // Erlang C through the queueing library, for a real staff
    ErlangA,           // Erlang A through the queueing library: callers hang up, with patience
    // Erlang X through the queueing library: lines that run out and callers who call again, or
    // a service level counted other than over the calls offered; patience optional.
    ErlangX,
};

// What the staff is counted in: whole agents, or multiples of 0.01 agent.
enum class StaffStep { Whole, Hundredth };

// An interval's start as written in the forecast, held in place: every start the forecast
// reader accepts fits (HH:MM[:SS], or a date-time of at most 25 characters such as
// 2026-03-02T08:30:00+01:00), so a plan of a year's intervals needs no allocation for them.
class StartText {
public:
    static constexpr std::size_t kCapacity = 25;

    constexpr StartText() = default;
    // The first kCapacity bytes of text; a start the reader accepts is never cut.
    constexpr StartText(std::string_view text)
        : size_(static_cast<std::uint8_t>(std::min(text.size(), kCapacity))) {
        std::copy_n(text.begin(), size_, text_.begin());
    }
    StartText(const std::string &text)
        : StartText(std::string_view(text)) {}
    constexpr StartText(const char *text)
        : StartText(std::string_view(text)) {}

    constexpr std::string_view view() const { return {text_.data(), size_}; }
    std::string str() const { return std::string(view()); }
    friend constexpr bool operator==(const StartText &a, std::string_view b) {
        return a.view() == b;
    }

private:
    std::array<char, kCapacity> text_{};
    std::uint8_t size_ = 0;
};

// What an interval was planned from.
struct IntervalInputs {
    StartText start = {};         // the start as written in the forecast
    std::int64_t startMinute = 0; // minutes since 1970-01-01 (HH:MM rows: since the first day)
    float calls = 0;              // calls offered, held as a single like the Agents page
    std::int32_t ahtSeconds = 0;  // average handle time, whole seconds
    std::int32_t minutes = 0;     // the interval's length
    // The mean patience it was planned with, seconds: the row's own, else the options'. Set
    // exactly when the model is Erlang A.
    std::optional<double> patienceSeconds = {};
    int line = 0; // the forecast's line, for messages (0: none)
    // Erlang X only. The lines given for the interval: the row's own, else the options'; none:
    // no limit, or sized for the blocking cap (the result holds them).
    std::optional<double> lines = {};
    double redialPercent = 0;   // share of lost callers who call again
    bool redialBlocked = false; // blocked callers among them
    double minAgents = 0;       // the least agents required: the row's own, else the options'
};

// How an interval was planned: the choice of ChooseMethod (staffing.h).
struct IntervalMethod {
    Model model = Model::ErlangCAgentsPage;
    StaffStep step = StaffStep::Whole;
};

// What the planning found.
struct IntervalResult {
    double workloadErlangs = 0;
    double agentsRequired = 0;      // in the method's step; 0 where no staff meets the goals
    double serviceLevelPercent = 0; // answered within the answer time over all calls offered
    double asaSeconds = 0;          // mean wait of answered calls
    double delayedPercent = 0;      // share of calls offered that wait at all
    double occupancyPercent = 0;    // carried traffic over agents
    double agentsScheduled = 0;     // in the method's step; -1 when beyond kMaxScheduledAgents
    double abandonedPercent = 0;    // share of calls offered that hang up; 0 under Erlang C
    // Erlang X: the lines planned with (given or sized; none: no limit), the share of all calls,
    // redials included, that find every line busy, and the calls made again in the interval.
    // Under Erlang X the measures above count the calls that get a line.
    std::optional<double> lines = {};
    double blockedPercent = 0;
    double redialsPerInterval = 0;
    bool blockingAboveCap = false; // blockedPercent above the cap, which more staff cannot lower
};

struct IntervalPlan {
    IntervalInputs inputs;
    IntervalMethod method;
    IntervalResult result;
};

struct PlanTotals {
    long double calls = 0;
    long double callsAbandoned = 0; // each interval's calls times its share abandoned
    long double callsBlocked = 0;   // Erlang X: each interval's attempts times its share blocked
    long double redials = 0;        // Erlang X: calls made again
    long double agentHoursRequired = 0;
    long double agentHoursScheduled = 0;
};

struct Plan {
    std::string source;                  // the forecast's file name ("<stdin>" for a pipe)
    std::int32_t intervalMinutes = 0;    // the forecast's interval length
    bool clockTimes = false;             // the starts are HH:MM (days follow by wrap-around)
    PlanOptions options;                 // the goals and choices the plan was made for
    std::vector<IntervalPlan> intervals; // one per forecast row, in its order
    PlanTotals totals;
};

} // namespace plan
