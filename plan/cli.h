// SPDX-License-Identifier: MIT
// The korvan-plan command: options, reading, planning and writing, with its exit statuses.
#pragma once

#include "plan/chartfile.h"
#include "plan/commandrun.h"
#include "plan/inputfiles.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace plan {

// The exit statuses: kExitOk and kExitBadInput (commandrun.h), and
inline constexpr int kExitWriteFailed = 1; // an output or chart file could not be written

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
