// SPDX-License-Identifier: MIT
// The options of korvan-plan in one table, and the command line read into settings. Each row
// holds an option's names, id, the kind of its value, the range of a number and its help text;
// the parser reads a value as its kind says and dispatches on the id, the help lists the rows.
#pragma once

#include "plan/commandargs.h"
#include "plan/forecast.h"
#include "plan/numberrange.h"
#include "plan/plan.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plan {

enum class OptionId {
    ServiceLevel,
    Asa,
    AnswerTime,
    MaxOccupancy,
    MaxAbandon,
    Patience,
    ServiceLevelOf,
    Lines,
    MaxBlocked,
    Redial,
    RedialBlocked,
    Fractional,
    Interval,
    Delimiter,
    Sheet,
    Shrinkage,
    ShrinkageProfile,
    Output,
    Format,
    OutputDelimiter,
    Summary,
    Chart,
    Help,
    Version,
    NoHeader,
    DateOrder,
    MinAgents,
};

enum class ValueKind {
    None,   // a switch: no value follows
    Number, // a decimal number (point) within the row's range
    Whole,  // a whole number within the row's range
    Goal,   // P/T: a percentage within the row's range, then optionally / seconds
    Choice, // one of the row's choices
    File,   // a file name, or - for standard input or output
    Text,   // any text, such as a name
};

// Where --help lists an option; the headings and the text between them are in commandhelp.cpp.
enum class HelpSection { Goal, Callers, Lines, Staff, Interval, Input, Shrinkage, Output };

struct OptionSpec {
    OptionId id;
    const char *name; // the long form, "--sl"
    char letter;      // the one-letter form, 0 for none
    ValueKind kind;
    const char *valueName; // the value as the help writes it ("P/T"), "" for none
    HelpSection section;
    // The help lines after the option; {low} and {high} stand for the bounds of `range`.
    const char *help;
    NumberRange range = {};                   // Number and Goal: the values accepted
    std::array<const char *, 3> choices = {}; // Choice: the words accepted (nullptr: no more)
    const char *noun = "a number";            // Number: what a message says is expected
};

// The options, in the order --help lists them. As in GNU tools, a value is the next argument,
// follows '=' (--output=plan.csv) or is glued to the letter (-oplan.csv).
// clang-format off
inline constexpr OptionSpec kOptions[] = {
    {OptionId::ServiceLevel, "--sl", 0, ValueKind::Goal, "P/T", HelpSection::Goal,
     "P percent of calls answered within T seconds.\n"
     "Example: --sl 90/15",
     kServiceLevelRange},
    {OptionId::Asa, "--asa", 0, ValueKind::Number, "S", HelpSection::Goal,
     "average speed of answer at most S seconds.\n"
     "Example: --asa 30",
     kSecondsRange},
    {OptionId::AnswerTime, "--answer-time", 0, ValueKind::Number, "T", HelpSection::Goal,
     "answer time in seconds for the service level reported with\n"
     "--asa, or the T of --sl P given without /T (default 20).\n"
     "Example: --asa 30 --answer-time 15",
     kSecondsRange},
    {OptionId::ServiceLevelOf, "--sl-of", 0, ValueKind::Choice, "WHICH", HelpSection::Goal,
     "the service level that the goal is judged on and the reports show:\n"
     "offered (default): calls answered within T over all calls offered;\n"
     "answered: over the calls answered; virtual: the calls whose wait,\n"
     "were they patient, would end within T. Without patience or lines\n"
     "the three agree. Example: --sl-of answered",
     {}, {"offered", "answered", "virtual"}},
    {OptionId::MaxOccupancy, "--max-occupancy", 0, ValueKind::Number, "P", HelpSection::Goal,
     "add agents until the occupancy is at most P percent ({low}-{high}).\n"
     "Example: --max-occupancy 85",
     kOccupancyCapRange},
    {OptionId::MaxAbandon, "--max-abandon", 0, ValueKind::Number, "P", HelpSection::Goal,
     "add agents until at most P percent of the calls offered hang up\n"
     "(above {low} and below {high}); needs patience. Example: --max-abandon 5",
     kAbandonCapRange},
    {OptionId::Patience, "--patience", 0, ValueKind::Number, "S", HelpSection::Callers,
     "callers hang up after S seconds on average (above {low}, at most\n"
     "{high}). A patience_seconds column overrides it per interval.\n"
     "Example: --patience 120",
     kPatienceRange, {}, "a number of seconds"},
    {OptionId::Lines, "--lines", 0, ValueKind::Whole, "N", HelpSection::Lines,
     "at most N calls in the system at once, talking or waiting\n"
     "({low} to {high}); a call that finds every line busy is blocked.\n"
     "A lines column overrides it per interval. Example: --lines 60",
     kLinesRange, {}, "a whole number of lines"},
    {OptionId::MaxBlocked, "--max-blocked", 0, ValueKind::Number, "P", HelpSection::Lines,
     "plan the least lines at the planned staff that block at most P\n"
     "percent of calls (above {low} and below {high}), for intervals without\n"
     "lines of their own; with lines, report on standard error each\n"
     "interval that blocks more. Needs patience. Example: --max-blocked 1",
     kAbandonCapRange},
    {OptionId::Redial, "--redial", 0, ValueKind::Number, "P", HelpSection::Lines,
     "P percent of the callers who hang up call again (from {low}, below\n"
     "{high}).\n"
     "Example: --redial 50",
     kRedialRange},
    {OptionId::RedialBlocked, "--redial-blocked", 0, ValueKind::None, "", HelpSection::Lines,
     "the same share of the blocked calls call again too; needs\n"
     "--redial and lines."},
    {OptionId::Fractional, "--fractional", 0, ValueKind::None, "", HelpSection::Staff,
     "the staff required is the least real staff, to 0.01 agent, that\n"
     "meets every goal, and the staff scheduled is that figure grossed\n"
     "up for shrinkage, rounded up to 0.01 agent; the totals add these\n"
     "real figures. Without it, staff is whole agents."},
    {OptionId::Interval, "--interval", 0, ValueKind::Number, "M", HelpSection::Interval,
     "interval length in minutes ({low}-{high}). Without it the length is\n"
     "the spacing of the starts, which must then be uniform\n"
     "and shorter than a day.\n"
     "Example: --interval 15",
     kIntervalMinutesRange},
    {OptionId::Delimiter, "--delimiter", 0, ValueKind::Choice, ", or ;", HelpSection::Input,
     "the column separator of the forecast and the shrinkage profile:\n"
     ", with a decimal point, ; with a decimal comma. Without it each\n"
     "file's first line tells. Example: --delimiter ';'",
     {}, {",", ";"}},
    {OptionId::Sheet, "--sheet", 0, ValueKind::Text, "NAME", HelpSection::Input,
     "the sheet of an .xlsx forecast to read (default: the first).\n"
     "Example: --sheet Monday"},
    {OptionId::Shrinkage, "--shrinkage", 0, ValueKind::Number, "P", HelpSection::Shrinkage,
     "shrinkage in percent ({low} up to {high}). Example: --shrinkage 22.5",
     kShrinkageRange},
    {OptionId::ShrinkageProfile, "--shrinkage-profile", 0, ValueKind::File, "FILE",
     HelpSection::Shrinkage,
     "events summed as on the Shrinkage page. The file holds a line\n"
     "week_hours,<paid hours per week>, then one line per event:\n"
     "<name>,<amount>,<unit>. Units: Minutes per 8 Hr Day, Minutes per\n"
     "Week, Hours per Week, Hours per Month, Hours per Year, Weeks per\n"
     "Year (or min/day, min/week, h/week, h/month, h/year, weeks/year).\n"
     "Lines starting with # are comments.\n"
     "Example: --shrinkage-profile examples/shrinkage-profile.csv"},
    {OptionId::Output, "--output", 'o', ValueKind::File, "FILE", HelpSection::Output,
     "write the plan to FILE instead of standard output; FILE.xlsx\n"
     "is a workbook with typed cells and a frozen header row.\n"
     "Example: -o plan.csv"},
    {OptionId::Format, "--format", 0, ValueKind::Choice, "csv|table", HelpSection::Output,
     "CSV (default) or an aligned table for a terminal, headed by\n"
     "the model, goals and definitions, with the totals under it.\n"
     "Example: --format table",
     {}, {"csv", "table"}},
    {OptionId::OutputDelimiter, "--output-delimiter", 0, ValueKind::Choice, ", ; or tab",
     HelpSection::Output,
     "the column separator of the CSV written: , or tab with a decimal\n"
     "point, ; with a decimal comma. Without it the plan is written as\n"
     "the forecast was, so a file from a German spreadsheet goes back\n"
     "to one. Example: --output-delimiter ','",
     {}, {",", ";", "tab"}},
    {OptionId::Summary, "--summary", 0, ValueKind::None, "", HelpSection::Output,
     "write the model, goals and definitions and the totals to\n"
     "standard error as well: the calls offered (and abandoned, with\n"
     "patience), and the agent-hours required and scheduled."},
    {OptionId::Chart, "--chart", 0, ValueKind::File, "FILE", HelpSection::Output,
     "draw the calls offered (left axis) and the workload and agents\n"
     "required and scheduled (right axis, in Erlangs) per interval as\n"
     "FILE.svg or FILE.png, with the model and goals under the title.\n"
     "Where the forecast skips time (a night, a weekend) the lines break\n"
     "and the time axis marks the gap; past four months each step is a\n"
     "week's peak, the darker calls its quietest day's.\n"
     "Example: --chart day.svg"},
    {OptionId::NoHeader, "--no-header", 0, ValueKind::None, "", HelpSection::Input,
     "the forecast has no header row: its first line is an interval,\n"
     "its columns read by position as start, calls, AHT."},
    {OptionId::DateOrder, "--date-order", 0, ValueKind::Choice, "dmy|mdy", HelpSection::Input,
     "how dates with slashes are read: dmy (default) reads 03/04/2026\n"
     "as 3 April, mdy as March 4. Example: --date-order mdy",
     {}, {"dmy", "mdy"}},
    {OptionId::MinAgents, "--min-agents", 0, ValueKind::Whole, "N", HelpSection::Staff,
     "at least N agents required in every interval, with calls or\n"
     "without, for opening hours ({low}-{high}); a min_agents column\n"
     "overrides it per interval. Example: --min-agents 2",
     kMinAgentsRange, {}, "a whole number of agents"},
    {OptionId::Help, "--help", 'h', ValueKind::None, "", HelpSection::Output,
     "show this help and exit."},
    {OptionId::Version, "--version", 0, ValueKind::None, "", HelpSection::Output,
     "show the version and exit."},
};
// clang-format on

enum class Info { None, Help, Version };

// The command line read: the plan's options and what to read and write.
struct Settings {
    PlanOptions plan;
    std::string forecastPath = "-";
    std::string outputPath;
    std::string chartPath;
    std::string profilePath;
    std::string sheet; // the workbook's sheet to read; empty: the first
    std::int32_t intervalMinutes = 0;
    char delimiter = 0;                        // 0: from the forecast's header line
    char outputDelimiter = 0;                  // 0: the forecast's
    bool noHeader = false;                     // the forecast's first line is an interval
    DateOrder dateOrder = DateOrder::DayMonth; // how dates with slashes are read
    bool table = false;
    bool summary = false;
    Info info = Info::None; // the first of --help and --version

    bool operator==(const Settings &) const = default;
};

// Reads the arguments (without the program name) as GNU getopt_long does: options and file names
// in any order, "--" ends the options, "-" names standard input. --help and --version win over
// any fault of the others; otherwise throws UsageError for the first bad option or value, or for
// options that contradict each other.
Settings ParseArgs(const std::vector<std::string> &args);

} // namespace plan
