// SPDX-License-Identifier: MIT
// The options of korvan-roster in one table: names, value kind and range, help text; and the
// settings they make.
#pragma once

#include "plan/chartfile.h"
#include "plan/commandargs.h"
#include "roster/replan.h"
#include "roster/shifts.h"
#include "roster/solver.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace roster {

using plan::UsageError;

enum class OptionId {
    Shifts,
    Column,
    Weekday,
    Delimiter,
    Objective,
    UnderWeight,
    OverWeight,
    TimeLimit,
    Output,
    Coverage,
    Chart,
    Summary,
    Replan,
    // From Sl to Shrinkage: the goals and figures --replan measures with, in this order.
    Sl,
    Asa,
    AnswerTime,
    MaxOccupancy,
    Patience,
    MaxAbandon,
    Shrinkage,
    Help,
    Version,
};

enum class ValueKind {
    None,   // a switch
    Text,   // any text; the option's own rule reads it
    Number, // a decimal number within [low, high], either end open where marked
};

struct OptionSpec {
    const char *name; // "--shifts"
    char letter;      // the one-letter form, 0 for none
    OptionId id;
    ValueKind kind;
    const char *value; // what the help calls the value ("FILE"); "" for a switch
    double low;
    double high;
    bool lowOpen;        // low itself refused
    bool highOpen;       // high itself refused
    const char *section; // a heading the help prints before this option, or nullptr
    const char *help;    // lines joined by '\n', each indented under the option in the help
};

// Every option, in the order the help lists them.
std::span<const OptionSpec> Options();

enum class Info { None, Help, Version };

using plan::ChartFormat;

struct Settings {
    std::string requirementPath = "-";
    std::string shiftsPath;
    std::string column; // empty: agents_scheduled, or the second of two columns
    std::optional<Weekday> weekday;
    char delimiter = 0; // 0: from each file's header line
    SolveOptions solve;
    std::string outputPath; // empty or "-": standard output
    std::string coveragePath;
    std::string chartPath;                      // empty: no chart
    ChartFormat chartFormat = ChartFormat::Svg; // by chartPath's ending
    bool summary = false;
    bool replan = false;
    ReplanOptions goals;
    Info info = Info::None; // the first of --help and --version
};

// Reads the arguments (without the program's name) as GNU getopt_long does: options and the
// requirement file in any order, a value after the option, after '=' or glued to -o; "--"
// ends the options; "-" names standard input. --help and --version win over every fault.
// Throws UsageError for the first fault.
Settings ParseArgs(const std::vector<std::string> &args);

// The --help text, its options listed from the table.
std::string RosterHelp();

// "korvan-roster <version> (CBC <version>)" and a newline.
std::string RosterVersion();

} // namespace roster
