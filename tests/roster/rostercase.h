// SPDX-License-Identifier: MIT
// Small rosters built in code: a requirement on a grid of intervals and shift types, without
// files.
#pragma once

#include "roster/requirement.h"
#include "roster/roster.h"
#include "roster/shifts.h"

#include <string>
#include <vector>

// A requirement of HH:MM intervals from `firstMinute` (minutes after midnight of day 0).
inline roster::Requirement ClockRequirement(const std::vector<double> &agents,
                                            int intervalMinutes = 15, int firstMinute = 0) {
    roster::Requirement r;
    r.source = "requirement.csv";
    r.column = "agents";
    r.intervalMinutes = intervalMinutes;
    r.clockTimes = true;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const std::int64_t minute = firstMinute + static_cast<std::int64_t>(i) * intervalMinutes;
        r.rows.push_back(
            {roster::ClockText(minute), minute, agents[i], static_cast<int>(i) + 2, 2});
    }
    return r;
}

// A shift type: starts from `first` to `last` (HH:MM) every `step` minutes, `length` minutes
// long, with a break of `breakMinutes` starting `earliest` to `latest` minutes after the start.
inline roster::ShiftType Shift(const std::string &name, const std::string &first,
                               const std::string &last, int step, int length, int breakMinutes = 0,
                               int earliest = 0, int latest = 0, double cost = 1) {
    const auto minute = [](const std::string &hhmm) {
        return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2));
    };
    roster::ShiftType s;
    s.name = name;
    s.firstStart = minute(first);
    s.lastStart = minute(last);
    s.stepMinutes = step;
    s.lengthMinutes = length;
    s.breakMinutes = breakMinutes;
    s.breakEarliest = earliest;
    s.breakLatest = latest;
    s.costPerHour = cost;
    s.line = 2;
    return s;
}

// Agents per interval: `agents` from minute `from` to minute `to` of day 0, 0 elsewhere, on
// a day of 15-minute intervals.
inline std::vector<double> Block(double agents, int from, int to, int intervals = 96) {
    std::vector<double> out(static_cast<std::size_t>(intervals), 0);
    for (int i = from / 15; i < to / 15; ++i)
        out[static_cast<std::size_t>(i)] = agents;
    return out;
}

inline roster::Roster Plan(const roster::Requirement &r,
                           const std::vector<roster::ShiftType> &types,
                           const roster::SolveOptions &options = {}) {
    return roster::PlanRoster(r, types, "shifts.csv", options);
}

// Agents on the roster per shift type name.
inline int AgentsOn(const roster::Roster &roster, const std::string &name) {
    int agents = 0;
    for (const auto &line : roster.lines)
        if (roster
                .types[static_cast<std::size_t>(
                    roster.model.placements[static_cast<std::size_t>(line.placement)].type)]
                .name == name)
            agents += line.agents;
    return agents;
}
