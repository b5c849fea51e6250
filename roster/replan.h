// SPDX-License-Identifier: MIT
// The roster judged as a caller meets it: each interval's service level, wait and abandonment
// at the agents the roster has working there, and each day's service level over all its calls.
//
// The measures come from the queueing library's Erlang A (M/M/n+M) with the callers' mean
// patience, and its Erlang C (every caller waits until answered) without patience, for the
// agents working times (1 - shrinkage): a real number of agents where shrinkage makes it one.
#pragma once

#include "queueing/queueing.h"
#include "roster/requirement.h"
#include "roster/roster.h"

#include <limits>
#include <vector>

namespace roster {

// The goals an interval is judged by and the figures it is measured with; the names are
// korvan-plan's (--sl, --asa, --answer-time, --max-occupancy, --patience, --max-abandon,
// --shrinkage).
struct ReplanOptions {
    queueing::Goals goals; // shares as fractions, times in seconds
    double patienceSeconds = std::numeric_limits<double>::infinity(); // +infinity: Erlang C
    double shrinkagePercent = 0; // the share of the working agents not on calls, 0 <= s < 100
};

struct IntervalService {
    double agentsOnCalls = 0;       // working agents after shrinkage
    double serviceLevelPercent = 0; // answered within the answer time over all calls offered
    double asaSeconds = 0;          // mean wait of answered calls; +infinity when unstable
    double abandonedPercent = 0;    // calls offered that hang up; 0 under Erlang C
    double occupancyPercent = 0;    // carried traffic over agents on calls
    bool meetsGoals = true;
};

struct DayService {
    std::int64_t day = 0;           // day number on the requirement's clock
    double calls = 0;               // calls offered
    double serviceLevelPercent = 0; // calls answered within the answer time over calls offered
    double abandonedPercent = 0;    // calls that hang up over calls offered
};

struct Replan {
    std::vector<IntervalService> intervals; // one per requirement row
    std::vector<DayService> days;           // one per day of the requirement, in order
    DayService whole;                       // every day together (day: the first)
    int intervalsBelowGoal = 0;
};

// Evaluates the roster's intervals with the requirement's calls and AHT (Requirement::hasCalls
// must hold; an AHT of 0 counts as 1 second, as on the Agents page). A day without calls has
// a service level of 100 percent.
Replan ReplanRoster(const Requirement &requirement, const Roster &roster,
                    const ReplanOptions &options);

} // namespace roster
