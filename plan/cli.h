// SPDX-License-Identifier: MIT
// The korvan-plan command: options, reading, planning and writing, with its exit statuses.
#pragma once

#include "plan/chart.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace plan {

inline constexpr int kExitOk = 0;
inline constexpr int kExitWriteFailed = 1; // an output or chart file could not be written
inline constexpr int kExitBadInput = 2;    // bad option, unreadable or malformed input

// Renders a chart drawing as PNG bytes; false with a message when it cannot.
using PngRenderer = std::function<bool(const ChartDrawing &, std::string &png, std::string &error)>;

// What the program knows of the files behind `in` and `out`: whether the input is a terminal
// (a person types the forecast, so the command says that it waits for it), and their
// descriptors, so that an output file that is also the input or the other output is refused.
// -1: not a file of the program's (a string stream).
struct StandardStreams {
    bool inputIsTerminal = false;
    int inputFd = -1;
    int outputFd = -1;
};

// Runs the command with args (without the program name). Reads the forecast from `in` when no
// file is named; writes results to `out` unless -o is given, messages to `err`. Without a PNG
// renderer a .png chart is refused as bad input.
int RunPlanner(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
               std::ostream &err, const PngRenderer &png = {}, const StandardStreams &streams = {});

// The --help text.
std::string PlannerHelp();

// The --version text: "korvan-plan <version>" and a newline.
std::string PlannerVersion();

} // namespace plan
