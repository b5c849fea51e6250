// SPDX-License-Identifier: MIT
// How korvan's commands start and end: the process readied in main, and every failure a message
// under the program's name with its exit status.
#pragma once

#include "plan/chartfile.h"
#include "plan/inputfiles.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace plan {

// The exit statuses every command shares; what status 1 means is the command's own.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2; // bad option, unreadable or malformed input

// A command as main runs it: the arguments after the program's name, the standard streams,
// the PNG renderer, and what stands behind standard input and output.
using Command = int (*)(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
                        std::ostream &err, const PngRenderer &png, const StandardStreams &streams);

// All that main does: readies the process, then runs `command` on the arguments after the
// program's name with std::cin, std::cout and std::cerr, and returns its exit status. The
// standard streams are unsynchronised, so that they read through a file buffer that reports a
// failed read (a folder on standard input, an I/O error) with its reason instead of an early
// end of file; staged temporary files are removed when a signal ends the program (Ctrl-C or a
// closed terminal).
int RunMain(int argc, char **argv, Command command, const PngRenderer &png);

// Runs a command and turns what it throws into a message on `err`, "<program>: <what>", shown
// through SafeText since messages quote what the user gave: UsageError adds a pointer to
// --help and, like InputError, ends in kExitBadInput; any other std::exception in `failed`.
// Otherwise returns what `command` returns.
int ReportFailures(std::string_view program, std::ostream &err, int failed,
                   const std::function<int()> &command);

} // namespace plan
