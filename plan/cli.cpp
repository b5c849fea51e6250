// SPDX-License-Identifier: MIT
#include "plan/cli.h"

#include "plan/commandline.h"
#include "plan/inputerror.h"
#include "plan/outputfiles.h"
#include "plan/report.h"
#include "plan/safetext.h"
#include "plan/shrinkage.h"
#include "plan/staffing.h"

#include "korvan_version.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace plan {
namespace {

// The program's version, as --version prints it.
constexpr const char *kVersion = KORVAN_VERSION;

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
