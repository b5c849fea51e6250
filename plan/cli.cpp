// SPDX-License-Identifier: MIT
#include "plan/cli.h"

#include "pagecalc/fieldtext.h"
#include "plan/commandline.h"
#include "plan/inputerror.h"
#include "plan/outputfiles.h"
#include "plan/report.h"
#include "plan/shrinkage.h"
#include "plan/staffing.h"
#include "plan/xlsxread.h"
#include "plan/xlsxwrite.h"

#include "korvan_version.h"

#include <fstream>
#include <iostream>
#include <optional>

namespace plan {
namespace {

// The program's name, which its messages start with, and its version, as --version prints it.
constexpr const char *kProgram = "korvan-plan";
constexpr const char *kVersion = KORVAN_VERSION;

// Refuses an output that would replace an input or the other output (RefuseSharedFiles), each
// file named as the messages name it.
void CheckOutputsApart(const Settings &s, const StandardStreams &streams) {
    // Files are compared by identity as well as named for the message, and a standard stream's
    // identity comes from its descriptor, so a redirected stream can be matched with a file given
    // by path.
    std::vector<NamedFile> inputs, outputs;
    const auto addInput = [&](const char *role, const std::string &path) {
        // An empty path means the input was not given and adds nothing to the list.
        if (path == "-")
            inputs.push_back({role, "on standard input", IdentityOfDescriptor(streams.inputFd)});
        else if (!path.empty())
            inputs.push_back({role, path, IdentityOfPath(path)});
    };
    addInput("forecast", s.forecastPath);
    addInput("shrinkage profile", s.profilePath);
    // No -o and "-o -" both mean standard output, the same test that RunPlan makes when it stages
    // the report.
    if (s.outputPath.empty() || s.outputPath == "-")
        outputs.push_back(
            {"plan (standard output)", "standard output", IdentityOfDescriptor(streams.outputFd)});
    else
        outputs.push_back({"plan (-o)", s.outputPath, IdentityOfPath(s.outputPath)});
    if (!s.chartPath.empty())
        outputs.push_back({"chart (--chart)", s.chartPath, IdentityOfPath(s.chartPath)});
    RefuseSharedFiles(inputs, outputs);
}

// Says on standard error which intervals block more calls than --max-blocked allows at their
// lines, which their staff cannot change.
void ReportBlocking(const Plan &plan, std::ostream &err) {
    for (const IntervalPlan &interval : plan.intervals) {
        const IntervalResult &r = interval.result;
        if (!r.blockingAboveCap) continue;
        // An interval without a line count is reported as having "no limit".
        const std::string lines = r.lines ? pagecalc::FieldText(*r.lines, 0, ".") : "no limit";
        // The InputError is built only for its message, which places the warning at the interval's
        // line of the source; nothing is thrown, so the exit status stays as it was.
        err << kProgram << ": warning: "
            << InputError(plan.source, interval.inputs.line, 0,
                          interval.inputs.start.str() + ": " +
                              pagecalc::FieldText(r.blockedPercent, 3, ".") +
                              "% of calls blocked with " + lines + " lines, above --max-blocked " +
                              pagecalc::FieldText(plan.options.maxBlockedPercent, 2, ".") +
                              "%, which more agents cannot bring down; give this interval "
                              "more lines")
                   .what()
            << '\n';
    }
}

// Runs one planning job in a fixed order: refuse bad combinations of files, read the profile and
// the forecast, check them, plan, render every output in memory, and only then write. Failures
// leave as exceptions for RunPlanner to report.
int RunPlan(const Settings &s, std::istream &in, std::ostream &out, std::ostream &err,
            const PngRenderer &png, const StandardStreams &streams) {
    // Without --chart the path is empty, which has no known ending, so the format stays unset and
    // no chart is drawn.
    const std::optional<ChartFormat> chartFormat = ChartFormatOf(s.chartPath);
    if (chartFormat) RefuseUndrawableChart(*chartFormat, png);
    CheckOutputsApart(s, streams);

    // A copy, because the total of a shrinkage profile replaces the percentage from the command
    // line before planning.
    PlanOptions options = s.plan;
    if (!s.profilePath.empty()) {
        if (s.profilePath == "-")
            SayWhenReadingTerminal(kProgram, streams, err, "shrinkage profile");
        // The file stream is declared beside the reference that OpenInput returns and must live as
        // long as that reference is read.
        std::ifstream file;
        std::istream &profileIn = OpenInput(s.profilePath, in, file);
        options.shrinkagePercent =
            ReadShrinkageProfile(profileIn, s.profilePath, s.delimiter).totalPercent;
    }
    if (s.forecastPath == "-") SayWhenReadingTerminal(kProgram, streams, err, "forecast");
    std::ifstream file;
    std::istream &forecastIn = OpenInput(s.forecastPath, in, file);
    ReadOptions read;
    read.delimiter = s.delimiter;
    read.header = !s.noHeader;
    read.dateOrder = s.dateOrder;
    const Forecast forecast =
        ReadForecastInput(forecastIn, InputName(s.forecastPath), s.intervalMinutes, read, s.sheet);
    for (const std::string &note : forecast.notes)
        err << kProgram << ": note: " << note << '\n';
    // Checked only now because both checks need the forecast, and before planning so that unusable
    // input never reaches PlanForecast.
    CheckCallerOptions(options, forecast);
    CheckWorkloads(forecast, options);

    const plan::Plan result = PlanForecast(forecast, options);
    // The plan goes back as the forecast came, unless told otherwise: semicolons and decimal
    // commas for a file from a spreadsheet set to such a locale. A workbook's cells are typed.
    const char delimiter = s.outputDelimiter ? s.outputDelimiter : forecast.delimiter;
    // The table is tested first, so it wins over the output's name. The workbook is made from CSV
    // with PlanCsv's default delimiter, not the chosen one, which matters only for plain CSV.
    const std::string report = s.table                        ? PlanTable(result)
                               : IsWorkbookName(s.outputPath) ? WorkbookOfCsv(PlanCsv(result))
                                                              : PlanCsv(result, delimiter);

    // Everything is rendered before the first file changes, so a failure leaves none behind.
    OutputFiles files;
    // ChartFileBytes throws when the PNG renderer fails; at this point nothing has been committed.
    if (chartFormat)
        files.Stage(s.chartPath,
                    ChartFileBytes(DrawPlanChart(result), *chartFormat, s.chartPath, png));
    if (s.outputPath.empty() || s.outputPath == "-")
        files.StageStream(out, report, "standard output");
    else
        files.Stage(s.outputPath, report);
    files.Commit();
    // Warnings and the summary come after the commit, so they are printed only for a plan whose
    // outputs went through without an exception.
    ReportBlocking(result, err);
    if (s.summary) {
        err << PlanSummary(result);
        err.flush();
    }
    return kExitOk;
}

} // namespace

std::string PlannerVersion() {
    return std::string(kProgram) + " " + kVersion + "\n";
}

// Everything, parsing the arguments included, runs inside ReportFailures, so an exception from any
// step is handled there under the program's name. Help and version return before any file is
// opened.
int RunPlanner(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
               std::ostream &err, const PngRenderer &png, const StandardStreams &streams) {
    return ReportFailures(kProgram, err, kExitWriteFailed, [&] {
        const Settings settings = ParseArgs(args);
        if (settings.info != Info::None) {
            out << (settings.info == Info::Help ? PlannerHelp() : PlannerVersion());
            // Flushing brings out a write error that buffering would hide, such as a full disk,
            // and turns it into the exit status.
            return out.flush() ? kExitOk : kExitWriteFailed;
        }
        return RunPlan(settings, in, out, err, png, streams);
    });
}

} // namespace plan
