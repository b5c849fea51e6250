// SPDX-License-Identifier: MIT
#include "plan/cli.h"

#include "pagecalc/fieldtext.h"
#include "pagecalc/limits.h"
#include "plan/csvline.h"
#include "plan/inputerror.h"
#include "plan/outputfiles.h"
#include "plan/report.h"
#include "plan/safetext.h"
#include "plan/shrinkage.h"
#include "plan/staffing.h"

#include "korvan_version.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace plan {
namespace {

// The program's version, as --version prints it.
constexpr const char *kVersion = KORVAN_VERSION;

// A bad option or option value; reported with a pointer to --help.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Info { None, Help, Version };

struct Settings {
    PlanOptions plan;
    std::string forecastPath = "-";
    std::string outputPath;
    std::string chartPath;
    std::string profilePath;
    std::int32_t intervalMinutes = 0;
    char delimiter = 0; // 0: from the forecast's header line
    bool table = false;
    bool summary = false;
    Info info = Info::None; // the first of --help and --version
};

// The command's options: the long name, the one-letter form (0: none) and whether a value
// follows. As in GNU tools, a value is the next argument, follows '=' (--output=plan.csv) or is
// glued to the letter (-oplan.csv).
struct OptionSpec {
    const char *name;
    char letter;
    bool takesValue;
};

constexpr OptionSpec kOptions[] = {
    {"--sl", 0, true},
    {"--asa", 0, true},
    {"--answer-time", 0, true},
    {"--max-occupancy", 0, true},
    {"--patience", 0, true},
    {"--max-abandon", 0, true},
    {"--fractional", 0, false},
    {"--shrinkage", 0, true},
    {"--shrinkage-profile", 0, true},
    {"--interval", 0, true},
    {"--delimiter", 0, true},
    {"--output", 'o', true},
    {"--chart", 0, true},
    {"--format", 0, true},
    {"--summary", 0, false},
    {"--help", 'h', false},
    {"--version", 0, false},
};

// One argument taken apart: an option with the spelling used and its value, or (no option) a
// forecast file name in `value`.
struct Word {
    const OptionSpec *option = nullptr;
    std::string written;
    std::string value;
};

// Takes the arguments apart as GNU getopt_long does: options and file names in any order, "--"
// ends the options, "-" names standard input. The first fault is kept in `fault` and the rest
// still taken apart, so that a --help or --version after it still wins.
std::vector<Word> SplitArgs(const std::vector<std::string> &args,
                            std::optional<std::string> &fault) {
    const auto note = [&fault](std::string message) {
        if (!fault) fault = std::move(message);
    };
    std::vector<Word> words;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            words.push_back({nullptr, arg, arg});
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const auto take = [&](const OptionSpec &spec, const std::string &written,
                              const std::optional<std::string> &attached) {
            Word word{&spec, written, {}};
            if (!spec.takesValue) {
                if (attached)
                    return note(written + ": takes no value, found \"" + *attached + "\"");
            } else if (attached) {
                word.value = *attached;
            } else if (i + 1 < args.size()) {
                word.value = args[++i];
            } else {
                return note(written + ": expected a value after it");
            }
            if (spec.takesValue && word.value.empty())
                return note(written + ": expected a value, found an empty one");
            words.push_back(std::move(word));
        };
        if (arg[1] == '-') {
            const auto equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            const auto *spec = std::find_if(std::begin(kOptions), std::end(kOptions),
                                            [&](const OptionSpec &o) { return name == o.name; });
            if (spec == std::end(kOptions)) {
                note("unknown option " + name);
                continue;
            }
            take(*spec, name,
                 equals == std::string::npos ? std::nullopt
                                             : std::optional(arg.substr(equals + 1)));
            continue;
        }
        // One or more letters: -h, -oFILE, -ho FILE.
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const std::string written = {'-', arg[k]};
            const auto *spec =
                std::find_if(std::begin(kOptions), std::end(kOptions),
                             [&](const OptionSpec &o) { return arg[k] == o.letter; });
            if (spec == std::end(kOptions)) {
                note("unknown option " + written);
                break;
            }
            if (spec->takesValue) {
                take(*spec, written,
                     k + 1 < arg.size() ? std::optional(arg.substr(k + 1)) : std::nullopt);
                break;
            }
            take(*spec, written, std::nullopt);
        }
    }
    return words;
}

double NumberArg(const std::string &option, const std::string &value, double low, double high,
                 bool highIncluded = true) {
    double v = 0;
    if (!ParseDecimal(value, v, true) || v < low || v > high || (!highIncluded && v == high))
        throw UsageError(option + ": expected a number from " + pagecalc::FieldText(low, 2, ".") +
                         (highIncluded ? " to " : " up to but not including ") +
                         pagecalc::FieldText(high, 2, ".") + ", found \"" + value + "\"");
    return v;
}

bool EndsWith(const std::string &text, const std::string &tail) {
    if (text.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - tail.size() + i])) !=
            tail[i])
            return false;
    return true;
}

Settings ParseArgs(const std::vector<std::string> &args) {
    Settings s;
    std::optional<std::string> fault;
    const std::vector<Word> words = SplitArgs(args, fault);
    bool slGiven = false, asaGiven = false, answerGiven = false, shrinkGiven = false;
    std::optional<double> slAnswer;
    bool fileGiven = false;
    for (const Word &word : words) {
        const std::string &as = word.written; // the spelling used, for messages
        const std::string &value = word.value;
        try {
            if (word.option == nullptr) {
                if (fileGiven) throw UsageError("more than one forecast file: " + value);
                if (value.empty()) throw UsageError("expected a forecast file name, found \"\"");
                s.forecastPath = value;
                fileGiven = true;
                continue;
            }
            const std::string name = word.option->name;
            if (name == "--help" || name == "--version") {
                if (s.info == Info::None) s.info = name == "--help" ? Info::Help : Info::Version;
            } else if (name == "--summary") {
                s.summary = true;
            } else if (name == "--sl") {
                const auto slash = value.find('/');
                s.plan.serviceLevelPercent = NumberArg(as, value.substr(0, slash), 0, 100);
                if (slash != std::string::npos)
                    slAnswer = NumberArg(as + " answer time", value.substr(slash + 1), 0,
                                         pagecalc::kMaxStaffOrSeconds);
                slGiven = true;
            } else if (name == "--asa") {
                s.plan.asaSeconds = NumberArg(as, value, 0, pagecalc::kMaxStaffOrSeconds);
                asaGiven = true;
            } else if (name == "--answer-time") {
                s.plan.answerSeconds = NumberArg(as, value, 0, pagecalc::kMaxStaffOrSeconds);
                answerGiven = true;
            } else if (name == "--max-occupancy") {
                s.plan.maxOccupancyPercent = NumberArg(as, value, 1, 100);
            } else if (name == "--patience") {
                double v = 0;
                if (!ParseDecimal(value, v, true) || !kPatienceRange.Contains(v))
                    throw UsageError(as + ": expected a number of seconds " +
                                     RangeText(kPatienceRange) + ", found \"" + value + "\"");
                s.plan.patienceSeconds = v;
            } else if (name == "--max-abandon") {
                double v = 0;
                if (!ParseDecimal(value, v, true) || !(v > 0) || !(v < 100))
                    throw UsageError(as + ": expected a number above 0 and below 100, found \"" +
                                     value + "\"");
                s.plan.maxAbandonPercent = v;
            } else if (name == "--fractional") {
                s.plan.fractional = true;
            } else if (name == "--shrinkage") {
                s.plan.shrinkagePercent = NumberArg(as, value, 0, 100, false);
                shrinkGiven = true;
            } else if (name == "--shrinkage-profile") {
                s.profilePath = value;
            } else if (name == "--interval") {
                const double minutes = NumberArg(as, value, 1, pagecalc::kMaxIntervalMinutes);
                if (minutes != std::floor(minutes))
                    throw UsageError(as + ": expected whole minutes, found \"" + value + "\"");
                s.intervalMinutes = static_cast<std::int32_t>(minutes);
            } else if (name == "--delimiter") {
                if (value != "," && value != ";")
                    throw UsageError(as + ": expected \",\" or \";\", found " + QuotedCell(value));
                s.delimiter = value[0];
            } else if (name == "--output") {
                s.outputPath = value;
            } else if (name == "--chart") {
                if (!EndsWith(value, ".svg") && !EndsWith(value, ".png"))
                    throw UsageError(as +
                                     ": expected a file name ending in .svg or .png, found \"" +
                                     value + "\"");
                s.chartPath = value;
            } else if (name == "--format") {
                if (value != "csv" && value != "table")
                    throw UsageError(as + ": expected csv or table, found \"" + value + "\"");
                s.table = value == "table";
            }
        } catch (const UsageError &e) {
            if (!fault) fault = e.what();
        }
    }
    if (s.info != Info::None) return s; // --help and --version win over every fault
    if (fault) throw UsageError(*fault);
    if (slGiven && asaGiven) throw UsageError("--sl and --asa: choose one goal");
    if (shrinkGiven && !s.profilePath.empty())
        throw UsageError("--shrinkage and --shrinkage-profile: choose one");
    if (slGiven && slAnswer && answerGiven && *slAnswer != s.plan.answerSeconds)
        throw UsageError("--sl and --answer-time give two different answer times");
    if (s.profilePath == "-" && s.forecastPath == "-")
        throw UsageError("--shrinkage-profile -: standard input already holds the forecast");
    if (slAnswer) s.plan.answerSeconds = *slAnswer;
    s.plan.goal = asaGiven ? Goal::Asa : Goal::ServiceLevel;
    return s;
}

// Opens a named input file, or hands back `in` for "-".
std::istream &OpenInput(const std::string &path, std::istream &in, std::ifstream &file) {
    if (path == "-") return in;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw InputError(path, 0, 0, "is a folder; expected a file");
    file.open(path, std::ios::binary);
    if (!file) throw InputError(path, 0, 0, "cannot open the file for reading");
    return file;
}

// Refuses an output that would replace an input or the other output: the same device and
// inode (so a hard or symbolic link to the file counts as the file), or, for a file not made
// yet, the same name in the same folder. Devices and pipes may be named twice.
void RefuseSharedFiles(const Settings &s, const StandardStreams &streams) {
    struct Named {
        std::string role;
        std::string name;
        std::optional<FileIdentity> id;
    };
    std::vector<Named> inputs, outputs;
    const auto addInput = [&](const char *role, const std::string &path) {
        if (path == "-")
            inputs.push_back({role, "on standard input", IdentityOfDescriptor(streams.inputFd)});
        else if (!path.empty())
            inputs.push_back({role, path, IdentityOfPath(path)});
    };
    addInput("forecast", s.forecastPath);
    addInput("shrinkage profile", s.profilePath);
    if (s.outputPath.empty() || s.outputPath == "-")
        outputs.push_back(
            {"plan (standard output)", "standard output", IdentityOfDescriptor(streams.outputFd)});
    else
        outputs.push_back({"plan (-o)", s.outputPath, IdentityOfPath(s.outputPath)});
    if (!s.chartPath.empty())
        outputs.push_back({"chart (--chart)", s.chartPath, IdentityOfPath(s.chartPath)});

    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Named &output = outputs[i];
        if (!output.id || !output.id->replaceable) continue;
        for (const Named &input : inputs)
            if (input.id && input.id->name.empty() && *input.id == *output.id)
                throw InputError(output.name, 0, 0,
                                 "the " + output.role + " would replace the " + input.role + " " +
                                     input.name + " (the same file); name another output file");
        for (std::size_t k = i + 1; k < outputs.size(); ++k)
            if (outputs[k].id && *outputs[k].id == *output.id)
                throw InputError(outputs[k].name, 0, 0,
                                 "the " + output.role + " and the " + outputs[k].role +
                                     " are the same file; name two different files");
    }
}

// A person at a terminal sees nothing happen while the command waits for standard input.
void SayWhenReadingTerminal(const StandardStreams &streams, std::ostream &err, const char *what) {
    if (!streams.inputIsTerminal) return;
    err << "korvan-plan: reading the " << what
        << " from standard input; end it with Ctrl-D (korvan-plan --help shows the options)\n";
    err.flush();
}

int RunPlan(const Settings &s, std::istream &in, std::ostream &out, std::ostream &err,
            const PngRenderer &png, const StandardStreams &streams) {
    if (EndsWith(s.chartPath, ".png") && !png)
        throw UsageError("--chart: this build draws SVG only; name a .svg file");
    RefuseSharedFiles(s, streams);

    PlanOptions options = s.plan;
    if (!s.profilePath.empty()) {
        if (s.profilePath == "-") SayWhenReadingTerminal(streams, err, "shrinkage profile");
        std::ifstream file;
        std::istream &profileIn = OpenInput(s.profilePath, in, file);
        options.shrinkagePercent =
            ReadShrinkageProfile(profileIn, s.profilePath, s.delimiter).totalPercent;
    }
    if (s.forecastPath == "-") SayWhenReadingTerminal(streams, err, "forecast");
    std::ifstream file;
    std::istream &forecastIn = OpenInput(s.forecastPath, in, file);
    const Forecast forecast =
        ReadForecast(forecastIn, s.forecastPath == "-" ? "<stdin>" : s.forecastPath,
                     s.intervalMinutes, s.delimiter);
    // With infinite patience nobody hangs up: a cap on abandonment would be met by any staff,
    // which is more likely a forgotten --patience than a plan.
    if (options.maxAbandonPercent > 0 && !options.patienceSeconds && forecast.patienceColumn == 0)
        throw UsageError("--max-abandon: without --patience or a " + std::string(kPatienceColumn) +
                         " column in the forecast callers wait until answered and none hang "
                         "up; give --patience SECONDS");
    CheckWorkloads(forecast, options);

    const plan::Plan result = PlanForecast(forecast, options);
    const std::string report = s.table ? PlanTable(result) : PlanCsv(result);

    // Everything is rendered before the first file changes, so a failure leaves none behind.
    OutputFiles files;
    if (!s.chartPath.empty()) {
        const ChartDrawing drawing = DrawPlanChart(result);
        std::string bytes;
        if (EndsWith(s.chartPath, ".svg")) {
            bytes = ChartSvg(drawing);
        } else if (std::string error; !png(drawing, bytes, error)) {
            throw std::runtime_error("cannot draw " + s.chartPath + ": " + error);
        }
        files.Stage(s.chartPath, std::move(bytes));
    }
    if (s.outputPath.empty() || s.outputPath == "-")
        files.StageStream(out, report, "standard output");
    else
        files.Stage(s.outputPath, report);
    files.Commit();
    if (s.summary) {
        err << PlanSummary(result);
        err.flush();
    }
    return kExitOk;
}

} // namespace

std::string PlannerHelp() {
    return R"(Usage: korvan-plan [OPTIONS] [--] [FORECAST.csv]

Plans the agents for every interval of a call forecast. By default with the Erlang C model
(callers wait until answered) in whole agents: each interval then gets exactly the numbers
that the Korvan calculator's Agents page shows for the same calls, interval and AHT. With
--patience, or a patience_seconds column, callers hang up (Erlang A); with --fractional the
staff is a real number. Both are computed in double precision by the queueing library;
--fractional without patience uses its Erlang C for a real staff.

The forecast is CSV: a header row, then one row per interval with its start (HH:MM, or an
ISO 8601 date-time such as 2026-03-02T08:30), the calls offered and the average handle time
in whole seconds. A further column named patience_seconds gives the interval's mean patience
in seconds (above 0; a blank cell takes --patience, or Erlang C without it). Other further
columns named in the header are ignored. HH:MM starts that fall back continue on the next
day (without --interval only up to 12 hours later, so rows in descending order are an
error). Without FORECAST.csv, or with "-", the forecast is read from standard input.
Columns are separated by commas, with a decimal point (12.5), or by semicolons, with a
decimal comma (12,5), as spreadsheets write them in many European locales; the header line
tells which. Lines are at most 65536 bytes long.

An option's value is the next argument, or follows "=" (--output=plan.csv), or for -o is
written straight after it (-oplan.csv). "--" ends the options: a file name after it may
start with "-".

Goal (one of; default --sl 80/20):
  --sl P/T                 P percent of calls answered within T seconds.
                           Example: --sl 90/15
  --asa S                  average speed of answer at most S seconds.
                           Example: --asa 30
  --answer-time T          answer time in seconds for the service level reported with
                           --asa, or the T of --sl P given without /T (default 20).
                           Example: --asa 30 --answer-time 15
  --max-occupancy P        add agents until the occupancy is at most P percent (1-100).
                           Example: --max-occupancy 85
  --max-abandon P          add agents until at most P percent of the calls offered hang up
                           (above 0 and below 100); needs patience. Example: --max-abandon 5

The staff is the least that meets every goal given. With patience the search starts at one
agent: where callers hang up, fewer agents than the workload in Erlangs can meet a goal.

Callers who hang up (Erlang A, M/M/n+M: exponential patience; default: none, Erlang C):
  --patience S             callers hang up after S seconds on average (above 0, at most
                           99999). A patience_seconds column overrides it per interval.
                           Example: --patience 120

Staff:
  --fractional             the staff required is the least real staff, to 0.01 agent, that
                           meets every goal, and the staff scheduled is that figure grossed
                           up for shrinkage, rounded up to 0.01 agent; the totals add these
                           real figures. Without it, staff is whole agents.

Definitions: the service level is the share of ALL calls offered, abandoned ones included,
that are answered within the answer time; the ASA is the mean wait of answered calls;
occupancy is carried traffic (the calls answered times the AHT) over the agents; delayed
is the share of calls offered that wait at all; abandoned is the share that hang up.

Interval:
  --interval M             interval length in minutes (1-99999). Without it the length is
                           the spacing of the starts, which must then be uniform
                           and shorter than a day.
                           Example: --interval 15

Input:
  --delimiter , or ;       the column separator of the forecast and the shrinkage profile:
                           , with a decimal point, ; with a decimal comma. Without it each
                           file's first line tells. Example: --delimiter ';'

Shrinkage (scheduled = required / (1 - shrinkage), rounded up; default none):
  --shrinkage P            shrinkage in percent (0 up to 100). Example: --shrinkage 22.5
  --shrinkage-profile FILE events summed as on the Shrinkage page. The file holds a line
                           week_hours,<paid hours per week>, then one line per event:
                           <name>,<amount>,<unit>. Units: Minutes per 8 Hr Day, Minutes per
                           Week, Hours per Week, Hours per Month, Hours per Year, Weeks per
                           Year (or min/day, min/week, h/week, h/month, h/year, weeks/year).
                           Lines starting with # are comments.
                           Example: --shrinkage-profile examples/shrinkage-profile.csv

Output:
  -o, --output FILE        write the plan to FILE instead of standard output.
                           Example: -o plan.csv
  --format csv|table       CSV (default) or an aligned table for a terminal, headed by
                           the model, goals and definitions, with the totals under it.
                           Example: --format table
  --summary                write the model, goals and definitions and the totals to
                           standard error as well: the calls offered (and abandoned, with
                           patience), and the agent-hours required and scheduled.
  --chart FILE             draw the calls offered (left axis) and the workload and agents
                           required and scheduled (right axis, in Erlangs) per interval as
                           FILE.svg or FILE.png, with the model and goals under the title.
                           Example: --chart day.svg
  -h, --help               show this help and exit.
  --version                show the version and exit.

The CSV columns are interval, calls, aht_seconds, workload_erlangs, agents_required,
service_level_percent, asa_seconds, delayed_percent, occupancy_percent, agents_scheduled,
abandoned_percent (0 without patience); one row per interval and nothing else. With
--fractional the staff columns carry up to two decimals. An AHT of 0 counts as 1 second, as
on the Agents page.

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
)";
}

std::string PlannerVersion() {
    return std::string("korvan-plan ") + kVersion + "\n";
}

int RunPlanner(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
               std::ostream &err, const PngRenderer &png, const StandardStreams &streams) {
    try {
        const Settings settings = ParseArgs(args);
        if (settings.info != Info::None) {
            out << (settings.info == Info::Help ? PlannerHelp() : PlannerVersion());
            return out.flush() ? kExitOk : kExitWriteFailed;
        }
        return RunPlan(settings, in, out, err, png, streams);
    } catch (const UsageError &e) {
        // Messages quote what the user gave; shown through SafeText, none of it can steer
        // the terminal.
        err << "korvan-plan: " << SafeText(e.what()) << "\nTry korvan-plan --help.\n";
        return kExitBadInput;
    } catch (const InputError &e) {
        err << "korvan-plan: " << SafeText(e.what()) << '\n';
        return kExitBadInput;
    } catch (const std::exception &e) {
        err << "korvan-plan: " << SafeText(e.what()) << '\n';
        return kExitWriteFailed;
    }
}

} // namespace plan
