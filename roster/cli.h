// SPDX-License-Identifier: MIT
// The korvan-roster command: options, reading, solving and writing, with its exit statuses.
#pragma once

#include "plan/chartfile.h"
#include "plan/commandrun.h"
#include "plan/inputfiles.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace roster {

using plan::kExitBadInput; // bad option, unreadable or malformed input
using plan::kExitOk;
// Intervals left under with the cost objective (the roster is written), no roster within the
// time limit, or an output file that could not be written.
inline constexpr int kExitShort = 1;

// Runs the command with args (without the program name). Reads the requirement from `in` when
// no file is named; writes the roster to `out` unless -o is given, messages and the summary to
// `err`. Without a PNG renderer a .png chart is refused as bad input. `streams` says which
// descriptors stand behind `in` and `out`, so that an output that is also an input is refused.
int RunRoster(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
              std::ostream &err, const plan::PngRenderer &png = {},
              const plan::StandardStreams &streams = {});

} // namespace roster
