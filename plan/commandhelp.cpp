// SPDX-License-Identifier: MIT
// The --help text: the options of the table (commandline.h) under their headings, with what the
// command does, its input, output files and exit statuses around them.
#include "plan/cli.h"
#include "plan/commandline.h"

#include "pagecalc/fieldtext.h"

#include <string>
#include <string_view>
#include <utility>

namespace plan {
namespace {

// Printed exactly as it stands here, line breaks included: PlannerHelp starts from this text and
// never runs it through HelpLines, so a {low} or {high} in it would show up literally. The limits
// it mentions, such as 12 hours or 65536 bytes, are plain words that follow no constant, so a
// change of the rule needs a change here too. The empty line before the closing mark separates it
// from the first heading. The text must not contain a closing parenthesis directly followed by a
// double quote, which would end the raw string early.
constexpr const char *kIntro = R"(Usage: korvan-plan [OPTIONS] [--] [FORECAST.csv]

Plans the agents for every interval of a call forecast. By default with the Erlang C model
(callers wait until answered) in whole agents: each interval then gets exactly the numbers
that the Korvan calculator's Agents page shows for the same calls, interval and AHT. With
--patience, or a patience_seconds column, callers hang up (Erlang A); with --fractional the
staff is a real number. Both are computed in double precision by the queueing library;
--fractional without patience uses its Erlang C for a real staff.

The forecast is CSV: a header row, then one row per interval with its start, the calls
offered and the average handle time (AHT). The header's words say which column is which, in
any order and any case: the start is interval, start, time, datetime (Intervall, Zeit,
Uhrzeit, heure, tijd, hora...), the calls are calls, offered, volume (Anrufe, appels,
oproepen, llamadas...), the AHT is aht, aht_seconds, handle_time (Bearbeitungszeit, DMT, GBT,
TMO...). A header of words none of which is known is read by position (start, calls, AHT),
with a note on standard error; a header that names a column twice, or names some but not the
calls or the AHT, is an error. A file whose first line is an interval needs --no-header.
A further column named patience_seconds gives the interval's mean patience in seconds (above
0; a blank cell takes --patience, or Erlang C without it), one named lines the interval's
lines (a whole number; a blank cell takes --lines), one named min_agents its least agents
(a blank cell takes --min-agents). Other columns are ignored.
A start is HH:MM or H:MM, an ISO 8601 date-time such as 2026-03-02T08:30, or a date
DD.MM.YYYY HH:MM or DD/MM/YYYY HH:MM (MM/DD/YYYY with --date-order mdy); a range such as
08:00-08:15 counts from its start, and its end must match the interval length. HH:MM starts
that fall back continue on the next day (without --interval only up to 12 hours later, so
rows in descending order are an error). The AHT is seconds or MM:SS or H:MM:SS; an AHT with
decimals (195.5) is rounded to whole seconds, which the Agents page works in, with a note.
A last row labelled Total, Summe, Totaal (...) is skipped with a note; one between
intervals is an error. An interval without calls needs no agents, in every model, unless
--min-agents or min_agents asks for some. Without FORECAST.csv, or with "-", the forecast
is read from standard input.
Columns are separated by commas, with a decimal point (12.5), by semicolons, with a decimal
comma (12,5), as spreadsheets write them in many European locales, or by tabs, with either;
the header line tells which. Lines are at most 65536 bytes long.

An option's value is the next argument, or follows "=" (--output=plan.csv), or for -o is
written straight after it (-oplan.csv). "--" ends the options: a file name after it may
start with "-".

)";

// A heading of the help, the options of its section under it, then the text that follows.
struct HelpHeading {
    // Compared with the section of each row in kOptions. A section with no heading here would drop
    // its options from the help without any compile error, and one with two headings would list
    // them twice.
    HelpSection section;
    // Holds no line break of its own at the end, since PlannerHelp adds one. A default named in
    // it, such as 80/20, is typed by hand and not taken from the settings.
    const char *heading;
    // Brings its own line breaks: a text that another heading follows ends with an empty line, to
    // keep that heading apart, while the last one ends after a single break.
    const char *after; // after the blank line under the options; may be empty
};

// The order here is the order of the headings in the help, independent of the enum and of
// kOptions. The texts are raw strings, so the backslashes in the examples at the end are printed
// as shell line continuations and do not join source lines.
constexpr HelpHeading kHeadings[] = {
    {HelpSection::Goal, "Goal (one of; default --sl 80/20):",
     R"(The staff is the least that meets every goal given. With patience the search starts at one
agent: where callers hang up, fewer agents than the workload in Erlangs can meet a goal.

)"},
    {HelpSection::Callers,
     "Callers who hang up (Erlang A, M/M/n+M: exponential patience; default: none, Erlang C):", ""},
    {HelpSection::Lines,
     "Lines and redials (Erlang X, M/M/n/N+M with redials; default: no line limit, no redials):",
     R"(A call holds a line while it waits and while it talks. With lines, or redials, the
service level, ASA, delayed, abandoned and occupancy count the calls that get a line, and
the staff is the least that meets every goal for them; the columns lines, blocked_percent
(of all calls, redials included) and redials_per_interval follow the others. A lines column
in the forecast gives an interval's own lines (a whole number; blank: --lines).

)"},
    {HelpSection::Staff, "Staff:",
     R"(Definitions: the service level is the share of ALL calls offered, abandoned ones included,
that are answered within the answer time; the ASA is the mean wait of answered calls;
occupancy is carried traffic (the calls answered times the AHT) over the agents; delayed
is the share of calls offered that wait at all; abandoned is the share that hang up.
--sl-of answered or virtual counts the service level as its help above says.

)"},
    {HelpSection::Interval, "Interval:", ""},
    {HelpSection::Input, "Input:",
     R"(The forecast may be an Excel workbook (.xlsx): its first sheet, or --sheet's, is read as
the CSV would be, each cell as the workbook stores it (times and dates as their time or
date-time); messages give the sheet's row as the line and its column by number (A is 1).

)"},
    {HelpSection::Shrinkage,
     "Shrinkage (scheduled = required / (1 - shrinkage), rounded up; default none):", ""},
    {HelpSection::Output, "Output:",
     R"(The CSV columns are interval, calls, aht_seconds, workload_erlangs, agents_required,
service_level_percent, asa_seconds, delayed_percent, occupancy_percent, agents_scheduled,
abandoned_percent (0 without patience), and with lines or redials lines, blocked_percent,
redials_per_interval; one row per interval and nothing else. With
--fractional the staff columns carry up to two decimals. Every figure is written in full,
however long. The CSV is separated as the forecast was: a forecast with semicolons gives a
plan with semicolons and decimal commas (--output-delimiter chooses). An AHT of 0 counts as
1 second, as on the Agents page.

Output files change only when the whole plan and chart are ready, and together: a failed or
interrupted run (Ctrl-C) leaves every file as it was. A replaced file keeps its mode and
owner; a file with more than one name (hard links) is written in place, so every name shows
the new plan. An output that is also an input, or one file named for two outputs, is
refused.

Exit status: 0 planned; 1 an output or chart file could not be written; 2 a bad option, a
refused output file, or a bad or unreadable input file (the message names the file, line
and column).

Examples:
  korvan-plan --sl 80/20 --shrinkage-profile examples/shrinkage-profile.csv \
      --chart day.svg -o plan.csv examples/forecast-day.csv
  korvan-plan --sl 80/20 --patience 120 --max-abandon 5 --fractional \
      --format table examples/forecast-day.csv
  korvan-plan --patience 120 --max-blocked 1 --redial 50 --redial-blocked \
      --format table examples/forecast-day.csv
)"},
};

// The help lines of an option with {low} and {high} replaced by the bounds of its range.
std::string HelpLines(const OptionSpec &option) {
    // Works on a copy, because the table's help is a constant literal and the replacements change
    // the length of the text.
    std::string text = option.help;
    // One pass per mark: for --lines, "({low} to {high})" has its {low} filled in first, then its
    // {high}. Each search resumes where the number was just inserted, not behind it, so the loop
    // ends only because a written number never contains the mark. A mark must stand unbroken
    // within one help line to be found, and a row that uses one needs a range of its own, or the
    // bounds of a default NumberRange are printed. Help without marks passes through unchanged.
    for (const auto &[mark, bound] : {std::pair{std::string_view("{low}"), option.range.low},
                                      std::pair{std::string_view("{high}"), option.range.high}})
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, mark.size(), pagecalc::FieldText(bound, 2, "."));
    return text;
}

} // namespace

// Built entirely from the constant tables, so a new row in kOptions appears in the help with no
// change here, provided its section has a heading.
std::string PlannerHelp() {
    std::string help = kIntro;
    for (const HelpHeading &heading : kHeadings) {
        help += heading.heading;
        help += '\n';
        // Goes through the whole table for every heading, so the rows of a section need not stand
        // together. For example, --no-header and --date-order come after the Output rows in
        // kOptions, yet are listed under Input, after --delimiter and --sheet. Within a section
        // the table's order holds. No separator is added, since each entry already ends with a
        // line break.
        for (const OptionSpec &option : kOptions)
            if (option.section == heading.section)
                help += OptionHelpEntry(option.letter, option.name, option.valueName,
                                        HelpLines(option));
        // The last entry has ended its own line, so this break makes an empty one. It is all that
        // separates a section without closing text, such as Interval, from the next heading.
        help += '\n';
        help += heading.after;
    }
    return help;
}

} // namespace plan
