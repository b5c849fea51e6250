// SPDX-License-Identifier: MIT
// Queueing formulas in double precision: Erlang B and Erlang C for a real number of servers,
// Erlang A (callers who hang up), Erlang X (lines that run out, callers who call again), and
// the least staff or lines that meet a set of goals.
//
// These are independent of the single-precision traffic formulas of trf1 and never change
// their results. Every function is noexcept, leaves the caller's floating-point exception
// flags exactly as they were, and returns NaN for an input outside its domain (a negative
// value or a NaN). Series are summed from their largest term with a common logarithmic scale,
// so no intermediate overflows, also in overload with long patience; where the terms that
// count are more than a few thousand (a million agents, say, or patience of 10^15 handle
// times), the sum is taken as an integral over Gauss-Legendre panels with the Euler-Maclaurin
// corrections, placed by each term's offset from the Poisson mean so that sizes beyond 2^53
// lose no step. Results are accurate to about 1e-12 relative at any size, shares far below 1
// (a service level of 1e-85, say) included: a share that a difference would leave as noise
// is summed directly. Shares below about 1e-300 come out as 0.
//
// A real number of servers n uses the continuous extension of the Poisson terms a^k / k!
// through the incomplete gamma function: B(n, a) = a^n e^-a / Γ(n + 1, a). Whole numbers give
// the classic values, and every measure moves smoothly between them.
#pragma once

#include <limits>

namespace queueing {

// Erlang B blocking probability for servers >= 0 and traffic >= 0 Erlangs. 1 for 0 servers,
// 0 for no traffic on servers > 0. +infinity traffic gives 1 and +infinity servers give 0
// (both infinite: NaN).
double ErlangB(double servers, double traffic) noexcept;

// Erlang C probability of waiting for servers >= 0 and traffic >= 0 Erlangs (every caller
// waits until answered). 1 when traffic >= servers (the queue grows without bound).
double ErlangC(double servers, double traffic) noexcept;

struct Measures {
    double probWait;     // share of offered calls that wait at all
    double probAbandon;  // share of offered calls that hang up before an answer
    double serviceLevel; // share of OFFERED calls answered within answerSeconds
    double asa;          // mean wait of ANSWERED calls, seconds
    double occupancy;    // share of the agents' time spent on calls
};

// M/M/n+M (Erlang A): Poisson arrivals at callsPerHour, exponential handle times with mean
// handleSeconds (> 0), exponential patience with mean patienceSeconds, first come first served,
// agents >= 0 (real: the continuous extension above).
//
// Definitions, as a contact centre's switch reports them:
// - serviceLevel counts abandoned calls in its denominator: calls answered within
//   answerSeconds (>= 0; +infinity allowed) over all offered calls;
// - asa averages the wait over answered calls only (calls answered at once count with 0);
// - occupancy is carried traffic over agents: offered traffic x (1 - probAbandon) / agents.
//
// Limits: infinite patience gives Erlang C (probAbandon 0); there, traffic >= agents gives
// probWait 1, probAbandon 0, serviceLevel 0, asa +infinity and occupancy 1. Patience 0 gives
// Erlang B (a caller who finds every agent busy hangs up at once: probWait = probAbandon = B,
// asa 0). Patience equal to the handle time gives the M/M/infinity (Poisson) values. No calls
// give {0, 0, 1, 0, 0}; no agents with calls give {1, 1, 0, +infinity, 0} (no call is
// answered). With finite patience every figure is finite for any load.
//
// Patience counts as infinite (Erlang C) only where patience / handle time leaves the doubles'
// range; however long otherwise, it is summed (in overload a patient queue still loses about
// 1 - agents / traffic of its calls, where Erlang C would have none).
//
// Cost: a few microseconds for ordinary sizes, at most a few hundred at any size.
Measures ErlangA(double agents, double callsPerHour, double handleSeconds, double patienceSeconds,
                 double answerSeconds) noexcept;

// Staffing goals. The defaults impose nothing; set the ones that apply.
struct Goals {
    double serviceLevel = 0;  // least share of offered calls answered within answerSeconds
    double answerSeconds = 0; // seconds
    double maxAsa =
        std::numeric_limits<double>::infinity(); // most mean wait of answered calls, seconds
    double maxAbandon = 1;                       // most share of offered calls that hang up
    double maxOccupancy = 1;                     // most carried traffic over agents
};

// True when m meets every goal (service level at or above, the others at or below).
bool MeetsGoals(const Measures &m, const Goals &goals) noexcept;

enum class StaffStep { Whole, Hundredth };

// Least staff (a whole number, or a multiple of 0.01 agent) whose ErlangA measures meet every
// goal, for callsPerHour >= 0, handleSeconds > 0 and patienceSeconds >= 0 (+infinity: Erlang C,
// where the staff must also exceed the traffic so that the queue is stable). The search
// assumes, as holds for this model, that service level rises and the other measures fall as
// staff is added. It starts from square-root staffing (Halfin-Whitt for Erlang C,
// Garnett-Mandelbaum-Reiman for Erlang A) and moves to where each evaluation's margins say the
// goals turn; two or three evaluations find most whole answers, three to five most answers to
// the hundredth. 0 for no calls (no agents meet a set of goals only if one agent meets it too:
// an occupancy cap of 0 is not met by idling); +infinity when no staff up to 1e9 agents meets
// the goals (an occupancy cap of 0, say, or a load beyond 1e9 agents). A goal of 0 abandoned or a
// service level of 1 is met where the share left over falls below the doubles' range. NaN for a bad
// input or a goal outside its domain (service level or shares outside [0, 1], negative times).
double LeastStaff(double callsPerHour, double handleSeconds, double patienceSeconds,
                  const Goals &goals, StaffStep step) noexcept;

struct XMeasures {
    // As ErlangA's, over the calls that get a line (blocked calls are not offered to the queue).
    Measures measures;
    // Share of all calls (first attempts and redials) that find every line busy.
    double probBlock;
    // Calls arriving per hour, redials included (the fixed point below).
    double callsPerHour;
    // Calls answered within answerSeconds over calls answered.
    double serviceLevelAnswered;
    // Share of calls that get a line whose wait, were they patient, would end within
    // answerSeconds.
    double serviceLevelVirtual;
    // Mean wait until answer that a call getting a line would have, were its caller patient
    // (virtual waiting time), seconds.
    double asaVirtual;
};

// M/M/n/N+M with redials: agents (real allowed, as ErlangA), lines >= 1 (whole; calls talking plus
// calls waiting; +infinity: no limit), Poisson first attempts at callsPerHour, exponential handle
// times and patience. A share redialShare (0..1) of the callers who hang up call again, and, with
// blockedRedial, the same share of the blocked; the arrivals are solved as a fixed point.
//
// The lines: a call that finds lines - 1 or fewer calls in the system gets a line and is
// offered to the queue; one that finds every line held is blocked (lost, or back as a redial).
// The waiting places are the whole number of calls that fit in the lines beyond the agents,
// floor(lines - agents), so a real number of agents keeps the continuous extension of ErlangA
// below the agents. Lines fewer than the agents leave the agents beyond them idle: the queue
// is that of as many agents as lines, and occupancy spreads the carried traffic over all the
// agents. Lines equal to the agents give Erlang B blocking whatever the patience; infinite
// patience with finite lines is the M/M/n/N queue; +infinity lines without redials give
// ErlangA exactly. With the lines fixed, more agents can block more calls: a call talking
// holds its line for the handle time, where an impatient caller would have freed it sooner.
//
// Service levels (all over the calls that get a line):
// - measures.serviceLevel: answered within answerSeconds over those calls (as ErlangA);
// - serviceLevelAnswered: answered within answerSeconds over the calls answered (0 when no
//   call is answered);
// - serviceLevelVirtual: the calls whose virtual wait (the wait were the caller patient, the
//   agents' completions and the hang-ups of those ahead counted) ends within answerSeconds.
// asaVirtual is the mean of that virtual wait, calls answered at once counted with 0. Under
// Erlang C (no patience, no line limit) the three service levels agree, as do asa and
// asaVirtual.
//
// Redials: the calls arriving λ solve λ = λ0 + redialShare x λ x lost(λ), lost =
// (1 - probBlock) x probAbandon, plus probBlock with blockedRedial (redials are calls like any
// other: they may hang up or be blocked again). redialShare 0 needs no iteration. Otherwise the
// root is bracketed from the first attempts upward, [λ0, λ0 / (1 - redialShare)] (doubled
// while below it when redialShare is 1), and found by false position (the Illinois rule) until
// the balance is within 1e-12 of λ; the measures are those at that λ. A load that would feed
// itself without bound (redialShare 1, every lost call back, and first attempts at or above
// what the agents can answer, min(agents, lines) x 3600 / handleSeconds per hour) is refused:
// callsPerHour +infinity and every other figure NaN. So is a root not found in 200 steps
// (NaN throughout).
//
// Accuracy: about 1e-12 relative as ErlangA, 1e-11 for service levels below a line limit that
// binds (checked within 1e-9 against a 50-digit state-by-state sum, 1 to 10,000 agents, lines
// from the agents to ten times them and none, patience 1 s to 1 h). With a line limit that
// cuts the queue where it still counts, the service levels are summed state by state; where
// more than 2^22 states count (a queue held at millions of calls, such as callers who never
// hang up at a load within 1e-5 of the agents with 10^8 lines) the service levels are NaN, the
// other figures still given.
//
// Figures are finite in any overload (the lines bound the queue). No calls give
// {0, 0, 1, 0, 0}, probBlock 0 and service levels 1; no agents with finite patience give
// ErlangA's {1, 1, 0, +infinity, 0} with probBlock the Erlang B blocking of the lines as
// servers of the patience; no agents without patience and with lines fill the lines: probBlock
// 1. NaN for lines below 1 or not whole, a redialShare outside [0, 1], and as ErlangA.
XMeasures ErlangX(double agents, double callsPerHour, double handleSeconds, double patienceSeconds,
                  double answerSeconds, double lines, double redialShare,
                  bool blockedRedial) noexcept;

// Least whole number of lines (at least 1) for which probBlock <= maxBlock, for the given staff.
// The search assumes, as holds for this model at fixed arrivals, that blocking falls as lines
// are added; the redials are solved at each number of lines (a refused load blocks every
// call). +infinity when no number up to 1e9 lines meets maxBlock (callers who never hang up on
// too few agents, say: some lines stay held whatever their number). NaN for a bad input,
// maxBlock or redialShare outside [0, 1].
double LeastLines(double agents, double callsPerHour, double handleSeconds, double patienceSeconds,
                  double maxBlock, double redialShare, bool blockedRedial) noexcept;

// Which calls a service-level goal counts: those answered within the time over all calls that
// get a line (Offered, ErlangA's), over the calls answered (Answered), or the calls whose
// virtual wait ends within the time (Virtual).
enum class ServiceLevelOf { Offered, Answered, Virtual };

// The service level that `of` counts: measures.serviceLevel, serviceLevelAnswered or
// serviceLevelVirtual.
double ServiceLevel(const XMeasures &m, ServiceLevelOf of) noexcept;

// True when the ErlangX measures meet every goal, the service-level goal judged on `of`.
bool MeetsGoals(const XMeasures &m, const Goals &goals, ServiceLevelOf of) noexcept;

// Least staff, as LeastStaff, whose ErlangX measures (at the given lines and redials) meet every
// goal, judged on the calls that get a line, the service level on `of`. Blocking is no goal
// here: LeastLines sizes the lines. Staff beyond the lines idle (every goal but occupancy is
// met once the agents reach the lines). Without lines, redials and with Offered it gives
// LeastStaff's answer. The search starts from square-root staffing at the load that the
// redials raise the first attempts to (lines left out). +infinity when no staff up to 1e9
// agents meets the goals; NaN for a bad input (as LeastStaff and ErlangX).
double LeastStaffX(double callsPerHour, double handleSeconds, double patienceSeconds,
                   const Goals &goals, StaffStep step, double lines, double redialShare,
                   bool blockedRedial, ServiceLevelOf of) noexcept;

} // namespace queueing
