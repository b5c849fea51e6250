// SPDX-License-Identifier: MIT
#include "roster/options.h"

#include "pagecalc/fieldtext.h"
#include "pagecalc/limits.h"
#include "plan/csvline.h"
#include "plan/safetext.h"
#include "roster/csvtable.h"

#include "korvan_version.h"

#include <bit>
#include <cmath>

namespace roster {
namespace {

// Turns the command line into a Settings, driven by one table of options that also supplies the
// help. ParseArgs hands the table's names to plan::ReadArgs, whose callback sends each option to
// Apply and takes the remaining word as the requirement file. Apply checks a value, stores it in
// Settings and notes in Given what was named. CheckTogether runs once every word is read, because
// its rules and late defaults depend on the whole set of options and not on their order.
constexpr double kMaxSeconds = pagecalc::kMaxStaffOrSeconds;
// The upper ends of the weights and the time limit; their rows leave the high end closed, so
// 1000000 itself is accepted.
constexpr double kMaxWeight = 1e6;
constexpr double kMaxTimeLimit = 1e6;

using K = ValueKind;
using O = OptionId;

// Each row follows the field order of OptionSpec. The row order matters twice: the help prints it
// as it stands, and Apply uses the position ReadArgs reports as an index into this array. low and
// high are checked for K::Number rows alone, so the other kinds leave them 0. A row with a section
// text starts a new group in the help; nullptr continues the group above.
constexpr OptionSpec kOptions[] = {
    {"--shifts", 0, O::Shifts, K::Text, "FILE", 0, 0, false, false, "Input:",
     "the shift types (required); see SHIFTS.csv above.\nExample: --shifts examples/shifts.csv"},
    {"--column", 0, O::Column, K::Text, "NAME", 0, 0, false, false, nullptr,
     "the requirement's column of agents (default agents_scheduled, or the\nsecond column of a "
     "file of two). Example: --column agents_required"},
    {"--weekday", 0, O::Weekday, K::Text, "DAY", 0, 0, false, false, nullptr,
     "the weekday of the first day of an HH:MM requirement, for the days\ncolumn (without it "
     "every shift type works every day).\nExample: --weekday Sat"},
    {"--delimiter", 0, O::Delimiter, K::Text, ", or ;", 0, 0, false, false, nullptr,
     "the column separator of both files: , with a decimal point, ; with a\ndecimal comma. "
     "Without it each file's first line tells.\nExample: --delimiter ';'"},
    {"--objective", 0, O::Objective, K::Text, "cost|fit", 0, 0, false, false, "Roster:",
     "cost (default): every interval covered at the least paid cost; fit:\nthe least weighted "
     "agent-hours under and over the requirement.\nExample: --objective fit"},
    {"--under-weight", 0, O::UnderWeight, K::Number, "W", 0, kMaxWeight, false, false, nullptr,
     "with fit: the weight of an agent-hour under the requirement (default\n1). Example: "
     "--under-weight 3"},
    {"--over-weight", 0, O::OverWeight, K::Number, "V", 0, kMaxWeight, false, false, nullptr,
     "with fit: the weight of an agent-hour over it (default 1).\nExample: --over-weight 1"},
    {"--time-limit", 0, O::TimeLimit, K::Number, "S", 0, kMaxTimeLimit, true, false, nullptr,
     "stop the search after S seconds (default 60) with the best roster\nfound; the summary "
     "gives its gap to the optimum.\nExample: --time-limit 10"},
    {"--output", 'o', O::Output, K::Text, "FILE", 0, 0, false, false,
     "Output:", "write the roster to FILE instead of standard output.\nExample: -o roster.csv"},
    {"--coverage", 0, O::Coverage, K::Text, "FILE", 0, 0, false, false, nullptr,
     "write per interval the agents required, working, on break, over and\nunder. Example: "
     "--coverage coverage.csv"},
    {"--chart", 0, O::Chart, K::Text, "FILE", 0, 0, false, false, nullptr,
     "draw the requirement as steps, the agents working over it and the\nintervals under in "
     "red, as FILE.svg or FILE.png.\nExample: --chart week.svg"},
    {"--summary", 0, O::Summary, K::None, "", 0, 0, false, false, nullptr,
     "write the paid hours and cost, the required agent-hours, the\nefficiency (required over "
     "paid), the intervals under and the solver's\nstatus and gap to standard error."},
    {"--replan", 0, O::Replan, K::None, "", 0, 0, false, false, "Service level at the roster:",
     "measure every interval at the agents working: service level, ASA,\nabandoned and "
     "occupancy in the coverage file, each day's service level\nover all its calls there and in "
     "the summary. Needs the requirement's\ncalls and aht_seconds columns (korvan-plan's "
     "output)."},
    {"--sl", 0, O::Sl, K::Text, "P/T", 0, 0, false, false, nullptr,
     "goal: P percent of calls answered within T seconds (default 80/20).\nExample: --sl 90/15"},
    {"--asa", 0, O::Asa, K::Number, "S", 0, kMaxSeconds, false, false, nullptr,
     "goal: average speed of answer at most S seconds. Example: --asa 30"},
    {"--answer-time", 0, O::AnswerTime, K::Number, "T", 0, kMaxSeconds, false, false, nullptr,
     "answer time of the service level measured with --asa (default 20).\nExample: "
     "--answer-time 15"},
    {"--max-occupancy", 0, O::MaxOccupancy, K::Number, "P", 1, 100, false, false, nullptr,
     "goal: occupancy at most P percent. Example: --max-occupancy 85"},
    {"--patience", 0, O::Patience, K::Number, "S", 0, kMaxSeconds, true, false, nullptr,
     "callers hang up after S seconds on average (Erlang A); without it\nErlang C. Example: "
     "--patience 120"},
    {"--max-abandon", 0, O::MaxAbandon, K::Number, "P", 0, 100, true, true, nullptr,
     "goal: at most P percent of the calls hang up; needs --patience.\nExample: --max-abandon 5"},
    {"--shrinkage", 0, O::Shrinkage, K::Number, "P", 0, 100, false, true, nullptr,
     "P percent of the working agents take no calls (default 0: the\nrequirement is staff on "
     "calls). Example: --shrinkage 22.5"},
    {"--help", 'h', O::Help, K::None, "", 0, 0, false, false,
     "Information:", "show this help and exit."},
    {"--version", 0, O::Version, K::None, "", 0, 0, false, false, nullptr,
     "show the program's and the solver's version and exit."},
};

// Parses a decimal and holds it to the row's range. `written` serves the message only, so callers
// may extend it, as ServiceLevelGoal does with " answer time".
double NumberValue(const OptionSpec &o, const std::string &written, const std::string &value) {
    double v = 0;
    // A failed parse ends the test before v is compared. An open end refuses the bound itself:
    // --max-abandon has 0 and 100 both open, so 0 is refused and 0.5 passes. A NaN would fail v >=
    // o.low.
    const bool ok = plan::ParseDecimal(value, v, true) && v >= o.low && v <= o.high &&
                    !(o.lowOpen && v == o.low) && !(o.highOpen && v == o.high);
    // The words follow the same flags as the test: "above" and "below" for an open end, "from" and
    // "to" for a closed one.
    if (!ok)
        throw UsageError(
            written + ": expected a number " + (o.lowOpen ? "above " : "from ") +
            pagecalc::FieldText(o.low, 2, ".") + (o.highOpen ? " and below " : " to ") +
            pagecalc::FieldText(o.high, 2, ".") + ", found " + plan::QuotedCell(value));
    return v;
}

// What a run's options name beyond their own values: goals given, and which ones.
struct Given {
    // `goals` is also set by --patience and --shrinkage, since these too have a meaning only with
    // --replan. `answer` and `weights` record that an option was written, which its stored value
    // can't tell when it equals the default.
    bool file = false, sl = false, asa = false, answer = false, weights = false, goals = false;
    // The T of --sl P/T, kept apart from --answer-time until CheckTogether can compare the two,
    // whichever came first.
    std::optional<double> slAnswer;
};

// The value of an option that takes one of a few words or characters; `as` is the option as
// written, for the message.
std::string OneOf(const std::string &as, const std::string &value,
                  std::initializer_list<const char *> accepted, const std::string &expected) {
    // The comparison is exact, so case counts: "Cost" is not "cost".
    for (const char *word : accepted)
        if (value == word) return value;
    throw UsageError(as + ": expected " + expected + ", found " + plan::QuotedCell(value));
}

// Reuses the reader of the shifts file's days column, which also takes lists and ranges. Those are
// refused here by their ',' or '-', and an empty value by its own test, because one day must
// remain.
Weekday OneDay(const std::string &as, const std::string &value) {
    const auto days = ParseDays(value);
    if (!days || value.find_first_of(",-") != std::string::npos || value.empty())
        throw UsageError(as + ": expected one day such as Mon, found " + plan::QuotedCell(value));
    // ParseDays gives a set of days as bits, and the position of the lowest set bit is the
    // weekday's number: a mask of binary 100 gives 2.
    return static_cast<Weekday>(std::countr_zero(*days));
}

// --sl P/T: the share P and, when given, the answer time T.
void ServiceLevelGoal(const std::string &as, const std::string &value, Settings &s, Given &given) {
    // These two specs are in no table. They lend NumberValue a range for each half of P/T, with
    // both ends closed, so 0 and 100 percent are accepted.
    static constexpr OptionSpec kPercent{"",  0,     O::Sl, K::Number, "", 0,
                                         100, false, false, nullptr,   ""};
    static constexpr OptionSpec kSeconds{"",          0,     O::Sl, K::Number, "", 0,
                                         kMaxSeconds, false, false, nullptr,   ""};
    // Without a slash, find returns npos and substr(0, npos) takes the whole value. "90/15" gives
    // a share of 0.9 and 15 seconds; "90" gives 0.9 and leaves slAnswer unset, so that
    // CheckTogether picks the time.
    const auto slash = value.find('/');
    s.goals.goals.serviceLevel = NumberValue(kPercent, as, value.substr(0, slash)) / 100;
    if (slash != std::string::npos)
        given.slAnswer = NumberValue(kSeconds, as + " answer time", value.substr(slash + 1));
    given.sl = true;
}

// Carries out one option; a value outside its range throws UsageError.
void Apply(const plan::ArgWord &word, Settings &s, Given &given) {
    // The option as the user wrote it, for messages.
    const std::string &as = word.written;
    const std::string &value = word.value;
    // word.option must hold a value here; the callback in ParseArgs calls Apply under that
    // condition only.
    const OptionSpec &o = kOptions[*word.option];
    // Read ahead of the switch, so a number out of range throws before Settings or Given change.
    // For the other kinds it is 0 and no case uses it.
    const double number = o.kind == K::Number ? NumberValue(o, as, value) : 0;
    // Compares positions in OptionId: whatever stands from Sl to Shrinkage in the enum calls for
    // --replan. A new enumerator placed between them falls under that rule too.
    given.goals = given.goals || (o.id >= O::Sl && o.id <= O::Shrinkage);
    given.weights = given.weights || o.id == O::UnderWeight || o.id == O::OverWeight;
    switch (o.id) {
    case O::Shifts:
        // A repeated option overwrites the value before it, so the last path counts.
        s.shiftsPath = value;
        break;
    case O::Column:
        s.column = value;
        break;
    case O::Weekday:
        s.weekday = OneDay(as, value);
        break;
    case O::Delimiter:
        // OneOf returns one of the accepted words, each a single character, so [0] is that
        // character.
        s.delimiter = OneOf(as, value, {",", ";"}, "\",\" or \";\"")[0];
        break;
    case O::Objective:
        s.solve.objective = OneOf(as, value, {"cost", "fit"}, "cost or fit") == "fit"
                                ? Objective::Fit
                                : Objective::Cost;
        break;
    case O::UnderWeight:
        s.solve.underWeight = number;
        break;
    case O::OverWeight:
        s.solve.overWeight = number;
        break;
    case O::TimeLimit:
        s.solve.timeLimitSeconds = number;
        break;
    case O::Output:
        s.outputPath = value;
        break;
    case O::Coverage:
        s.coveragePath = value;
        break;
    case O::Chart: {
        // The ending decides the format. It is checked before either field is set, so chartPath
        // and chartFormat agree.
        const auto format = plan::ChartFormatOf(value);
        if (!format)
            throw UsageError(as + ": expected a file name ending in .svg or .png, found " +
                             plan::QuotedCell(value));
        s.chartPath = value;
        s.chartFormat = *format;
        break;
    }
    case O::Summary:
        s.summary = true;
        break;
    case O::Replan:
        s.replan = true;
        break;
    case O::Sl:
        ServiceLevelGoal(as, value, s, given);
        break;
    case O::Asa:
        // Seconds, stored as given, while the percentages below become fractions.
        s.goals.goals.maxAsa = number;
        given.asa = true;
        break;
    case O::AnswerTime:
        s.goals.goals.answerSeconds = number;
        given.answer = true;
        break;
    case O::MaxOccupancy:
        // Goals hold shares as fractions: 85 becomes 0.85.
        s.goals.goals.maxOccupancy = number / 100;
        break;
    case O::Patience:
        s.goals.patienceSeconds = number;
        break;
    case O::MaxAbandon:
        s.goals.goals.maxAbandon = number / 100;
        break;
    case O::Shrinkage:
        // Stays a percentage, unlike the goals; ReplanRoster divides it by 100.
        s.goals.shrinkagePercent = number;
        break;
    case O::Help:
    case O::Version:
        // The first of --help and --version stays, whatever follows.
        if (s.info == Info::None) s.info = o.id == O::Help ? Info::Help : Info::Version;
        break;
    }
}

// Rules between options, once every option is read.
void CheckTogether(Settings &s, const Given &given) {
    // An empty path stands for a missing option as well as for an empty value.
    if (s.shiftsPath.empty()) throw UsageError("--shifts FILE: expected the shift types");
    // Tests that a weight was written, not what it is: --under-weight 1 without the fit objective
    // is refused although 1 is the default.
    if (given.weights && s.solve.objective != Objective::Fit)
        throw UsageError(
            "--under-weight and --over-weight weigh the fit objective; add --objective fit");
    // One weight of 0 is allowed and makes that side free. With both at 0 every roster would score
    // the same.
    if (s.solve.objective == Objective::Fit && s.solve.underWeight == 0 && s.solve.overWeight == 0)
        throw UsageError("--under-weight and --over-weight are both 0: nothing to fit");
    // Without --replan nothing would be measured, so a goal is refused instead of being ignored.
    if (given.goals && !s.replan)
        throw UsageError(
            "the goals, --patience and --shrinkage judge the roster with --replan; add --replan");
    if (given.sl && given.asa) throw UsageError("--sl and --asa: choose one goal");
    // Both options may name the same time: --sl 80/20 with --answer-time 20 passes. This must run
    // before slAnswer is copied into answerSeconds below, which still holds the value of
    // --answer-time here.
    if (given.slAnswer && given.answer && *given.slAnswer != s.goals.goals.answerSeconds)
        throw UsageError("--sl and --answer-time give two different answer times");
    // --max-abandon is below 100 percent, so a given one makes a share below 1. Patience is
    // infinite until --patience sets it.
    if (s.goals.goals.maxAbandon < 1 && std::isinf(s.goals.patienceSeconds))
        throw UsageError("--max-abandon: without --patience callers wait until answered and none "
                         "hang up; give --patience SECONDS");
    // From here on answerSeconds is the one place that holds the answer time.
    if (given.slAnswer) s.goals.goals.answerSeconds = *given.slAnswer;
    // korvan-plan's default goal: 80 percent within 20 seconds.
    if (!given.sl && !given.asa) s.goals.goals.serviceLevel = 0.8;
    // Covers --sl with a share alone and --asa without --answer-time: the service level is still
    // measured and needs a time.
    if (!given.slAnswer && !given.answer) s.goals.goals.answerSeconds = 20;
    // requirementPath is "-" unless a file is named, so --shifts - needs a requirement file on the
    // command line.
    if (s.shiftsPath == "-" && s.requirementPath == "-")
        throw UsageError("--shifts -: standard input already holds the requirement");
}

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const OptionSpec> Options() {
    return kOptions;
}

// Help and version are settled first, then a fault in the words, then the rules between options;
// only the last step fills the dependent defaults.
Settings ParseArgs(const std::vector<std::string> &args) {
    std::vector<plan::OptionName> names;
    // Built in the table's order, so that the index in ArgWord::option fits kOptions. The last
    // member says whether the option takes a value, which is so for all but switches.
    for (const OptionSpec &o : kOptions)
        names.push_back({o.name, o.letter, o.kind != K::None});
    Settings s;
    Given given;
    // A fault found by ReadArgs comes back as text and is held until the help and version request
    // has been looked at.
    const std::optional<std::string> fault =
        plan::ReadArgs(args, names, plan::Letters::Single, plan::FaultyValue::Kept,
                       [&](const plan::ArgWord &word) {
                           // A word with an option belongs to the table; the lines below see only
                           // the remaining words, which name the requirement file.
                           if (word.option) return Apply(word, s, given);
                           // A flag is needed because "-" can be typed as well as be the default,
                           // so the path itself can't tell whether a file was named.
                           if (given.file)
                               throw UsageError("more than one requirement file: " + word.value);
                           if (word.value.empty())
                               throw UsageError("expected a requirement file name, found \"\"");
                           s.requirementPath = word.value;
                           given.file = true;
                       });
    // Leaves before the fault and CheckTogether, so --help works without --shifts. The Settings
    // returned then lack the late defaults and are good for `info` alone.
    if (s.info != Info::None) return s;
    if (fault) throw UsageError(*fault);
    CheckTogether(s, given);
    return s;
}

std::string RosterHelp() {
    // A raw string: its line breaks and indentation are printed as they stand here.
    std::string help = R"(Usage: korvan-roster [OPTIONS] --shifts SHIFTS.csv [--] [REQUIREMENT.csv]

Turns the agents required per interval into shifts: how many agents start when on which
shift type, and where their breaks fall, so that every interval has its staff at the least
paid cost. The roster is exact: a mixed-integer model with one variable per shift start and
break placement, solved by COIN-OR CBC on one thread with fixed seeds, so the same input
gives the same roster on every run. Fractional requirements are met by whole agents.

REQUIREMENT.csv is the output of korvan-plan (its interval column and agents_scheduled) or
any CSV with a start column first and one number column: HH:MM starts for one day (starts
that fall back continue on the next day), ISO 8601 date-times such as 2026-03-02T08:30 for
several days, read at their clock time. The starts must be uniformly spaced, with an
interval length that divides a day. Without it, or with "-", it is read from standard input.

SHIFTS.csv holds one row per shift type under a header naming its columns, in any order:
name, first_start, last_start (HH:MM), start_step_minutes, length_minutes (start to end,
the break included), break_minutes (unpaid; 0 or blank: none), break_earliest_minutes and
break_latest_minutes (the break starts between these minutes after the shift's start),
min_count and max_count (agents on the shift type per day; blank: no bound),
cost_per_hour (per paid hour; blank: 1) and days (such as Mon-Fri or "Sat,Sun"; blank:
every day). Starts, lengths and breaks lie on the requirement's interval grid; a
last_start before first_start runs the starts past midnight.

Both files take columns separated by commas, with a decimal point, or by semicolons, with
a decimal comma; a cell holding a comma is quoted in a file separated by commas. Lines are
at most 65536 bytes long.
)";
    for (const OptionSpec &o : kOptions) {
        // Printed only before the first option of a group, with an empty line above the heading.
        if (o.section) help += std::string("\n") + o.section + "\n";
        help += plan::OptionHelpEntry(o.letter, o.name, o.value, o.help);
    }
    // Follows the option list, so the text opens with a line break that leaves an empty line after
    // the last entry.
    help += R"(
With --objective cost, intervals that no shift type works (outside every shift's hours)
and intervals that the max_count of the shift types leaves short are reported under, the
rest is planned, and the exit status is 1.

The roster CSV has the columns day, shift, start, end, break_start, agents: one row per
day, shift type, start and break placement (the day is a date, or 1, 2... for HH:MM
starts; an end before the start is on the next day). Output files change only when the
whole roster, coverage and chart are ready, and together; an output that is also an
input, or one file named for two outputs, is refused.

Exit status: 0 planned; 1 intervals left under with --objective cost (the roster is
written), no roster found within the time limit, or an output file could not be written;
2 a bad option, a refused output file, or a bad or unreadable input (the message names
the file, line and column), including an infeasible min_count.

Example:
  korvan-roster --shifts examples/shifts.csv --summary --chart week.svg \
      -o roster.csv --coverage coverage.csv examples/requirement-week.csv
)";
    return help;
}

std::string RosterVersion() {
    return std::string("korvan-roster ") + KORVAN_VERSION + " (CBC " + SolverVersion() + ")\n";
}

} // namespace roster
