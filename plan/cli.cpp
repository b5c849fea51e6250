// SPDX-License-Identifier: MIT
#include "plan/cli.h"

#include "plan/csvline.h"
#include "plan/inputerror.h"
#include "plan/numtext.h"
#include "plan/outputfiles.h"
#include "plan/report.h"
#include "plan/safetext.h"
#include "plan/shrinkage.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace plan {
namespace {

// A bad option or option value; reported with a pointer to --help.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Settings {
    PlanOptions plan;
    std::string forecastPath = "-";
    std::string outputPath;
    std::string chartPath;
    std::string profilePath;
    std::int32_t intervalMinutes = 0;
    char delimiter = 0; // 0: from the forecast's header line
    bool table = false;
    bool help = false;
};

double NumberArg(const std::string &option, const std::string &value, double low, double high,
                 bool highIncluded = true) {
    double v = 0;
    if (!ParseDecimal(value, v, true) || v < low || v > high || (!highIncluded && v == high))
        throw UsageError(option + ": expected a number from " + FieldText(low, 2) +
                         (highIncluded ? " to " : " up to but not including ") +
                         FieldText(high, 2) + ", found \"" + value + "\"");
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
    bool slGiven = false, asaGiven = false, answerGiven = false, shrinkGiven = false;
    std::optional<double> slAnswer;
    bool fileGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (name.rfind("--", 0) == 0 && name.find('=') != std::string::npos) {
            inlineValue = name.substr(name.find('=') + 1);
            name = name.substr(0, name.find('='));
        }
        const auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) throw UsageError(name + ": expected a value after it");
            return args[++i];
        };
        if (name == "-h" || name == "--help") {
            s.help = true;
        } else if (name == "--sl") {
            const std::string v = value();
            const auto slash = v.find('/');
            s.plan.serviceLevelPercent = NumberArg("--sl", v.substr(0, slash), 0, 100);
            if (slash != std::string::npos)
                slAnswer = NumberArg("--sl answer time", v.substr(slash + 1), 0, 99999);
            slGiven = true;
        } else if (name == "--asa") {
            s.plan.asaSeconds = NumberArg(name, value(), 0, 99999);
            asaGiven = true;
        } else if (name == "--answer-time") {
            s.plan.answerSeconds = NumberArg(name, value(), 0, 99999);
            answerGiven = true;
        } else if (name == "--max-occupancy") {
            s.plan.maxOccupancyPercent = NumberArg(name, value(), 1, 100);
        } else if (name == "--shrinkage") {
            s.plan.shrinkagePercent = NumberArg(name, value(), 0, 100, false);
            shrinkGiven = true;
        } else if (name == "--shrinkage-profile") {
            s.profilePath = value();
        } else if (name == "--interval") {
            const std::string v = value();
            const double minutes = NumberArg(name, v, 1, kMaxIntervalMinutes);
            if (minutes != std::floor(minutes))
                throw UsageError("--interval: expected whole minutes, found \"" + v + "\"");
            s.intervalMinutes = static_cast<std::int32_t>(minutes);
        } else if (name == "--delimiter") {
            const std::string v = value();
            if (v != "," && v != ";")
                throw UsageError("--delimiter: expected \",\" or \";\", found " + QuotedCell(v));
            s.delimiter = v[0];
        } else if (name == "-o" || name == "--output") {
            s.outputPath = value();
        } else if (name == "--chart") {
            s.chartPath = value();
            if (!EndsWith(s.chartPath, ".svg") && !EndsWith(s.chartPath, ".png"))
                throw UsageError("--chart: expected a file name ending in .svg or .png, found \"" +
                                 s.chartPath + "\"");
        } else if (name == "--format") {
            const std::string v = value();
            if (v != "csv" && v != "table")
                throw UsageError("--format: expected csv or table, found \"" + v + "\"");
            s.table = v == "table";
        } else if (name.size() > 1 && name[0] == '-') {
            throw UsageError("unknown option " + name);
        } else {
            if (fileGiven) throw UsageError("more than one forecast file: " + name);
            s.forecastPath = name;
            fileGiven = true;
        }
    }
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

int RunPlan(const Settings &s, std::istream &in, std::ostream &out, const PngRenderer &png) {
    if (EndsWith(s.chartPath, ".png") && !png)
        throw UsageError("--chart: this build draws SVG only; name a .svg file");

    PlanOptions options = s.plan;
    if (!s.profilePath.empty()) {
        std::ifstream file;
        std::istream &profileIn = OpenInput(s.profilePath, in, file);
        options.shrinkagePercent =
            ReadShrinkageProfile(profileIn, s.profilePath, s.delimiter).totalPercent;
    }
    std::ifstream file;
    std::istream &forecastIn = OpenInput(s.forecastPath, in, file);
    const Forecast forecast =
        ReadForecast(forecastIn, s.forecastPath == "-" ? "<stdin>" : s.forecastPath,
                     s.intervalMinutes, s.delimiter);
    CheckWorkloads(forecast);

    const plan::Plan result = PlanForecast(forecast, options);
    const std::string report = s.table ? PlanTable(forecast, result) : PlanCsv(forecast, result);

    // Everything is rendered before the first file changes, so a failure leaves none behind.
    OutputFiles files;
    if (!s.chartPath.empty()) {
        const ChartDrawing drawing = DrawPlanChart(forecast, result);
        std::string bytes;
        if (EndsWith(s.chartPath, ".svg")) {
            bytes = ChartSvg(drawing);
        } else if (std::string error; !png(drawing, bytes, error)) {
            throw std::runtime_error("cannot draw " + s.chartPath + ": " + error);
        }
        files.Stage(s.chartPath, bytes);
    }
    if (!s.outputPath.empty() && s.outputPath != "-") files.Stage(s.outputPath, report);
    files.Commit();
    if (s.outputPath.empty() || s.outputPath == "-") {
        out << report;
        out.flush();
        if (!out) throw std::runtime_error("cannot write the standard output");
    }
    return kExitOk;
}

} // namespace

std::string PlannerHelp() {
    return R"(Usage: korvan-plan [OPTIONS] [FORECAST.csv]

Plans the agents for every interval of a call forecast with the Erlang C model. Each
interval gets exactly the numbers that the Korvan calculator's Agents page shows for the
same calls, interval and AHT.

The forecast is CSV: a header row, then one row per interval with its start (HH:MM, or an
ISO 8601 date-time such as 2026-03-02T08:30), the calls offered and the average handle time
in whole seconds. Further columns named in the header are ignored. HH:MM starts that fall
back continue on the next day (without --interval only up to 12 hours later, so rows in
descending order are an error). Without FORECAST.csv, or with "-", the forecast is read from
standard input. Columns are separated by commas, with a decimal point (12.5), or by
semicolons, with a decimal comma (12,5), as spreadsheets write them in many European
locales; the header line tells which. Lines are at most 65536 bytes long.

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
  -o, --output FILE        write the plan to FILE instead of standard output; the file
                           appears only when the whole plan is written. Example: -o plan.csv
  --format csv|table       CSV (default) or an aligned table for a terminal.
                           Example: --format table
  --chart FILE             draw calls offered and agents required and scheduled per
                           interval as FILE.svg or FILE.png. Example: --chart day.svg
  -h, --help               show this help and exit.

The CSV columns are interval, calls, aht_seconds, workload_erlangs, agents_required,
service_level_percent, asa_seconds, delayed_percent, occupancy_percent, agents_scheduled;
a last row "total" holds the calls and the agent-hours required and scheduled. An AHT of 0
counts as 1 second, as on the Agents page.

Exit status: 0 planned; 1 an output or chart file could not be written; 2 a bad option or a
bad or unreadable input file (the message names the file, line and column).

Example:
  korvan-plan --sl 80/20 --shrinkage-profile examples/shrinkage-profile.csv \
      --chart day.svg -o plan.csv examples/forecast-day.csv
)";
}

int RunPlanner(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
               std::ostream &err, const PngRenderer &png) {
    try {
        const Settings settings = ParseArgs(args);
        if (settings.help) {
            out << PlannerHelp();
            return out.flush() ? kExitOk : kExitWriteFailed;
        }
        return RunPlan(settings, in, out, png);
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
