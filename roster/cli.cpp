// SPDX-License-Identifier: MIT
#include "roster/cli.h"

#include "pagecalc/fieldtext.h"
#include "plan/inputerror.h"
#include "plan/outputfiles.h"
#include "plan/safetext.h"
#include "roster/chart.h"
#include "roster/options.h"
#include "roster/replan.h"
#include "roster/report.h"
#include "roster/requirement.h"
#include "roster/roster.h"
#include "roster/shifts.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

namespace roster {
namespace {

constexpr const char *kProgram = "korvan-roster: ";

// Opens a named input file, or hands back `in` for "-".
std::istream &OpenInput(const std::string &path, std::istream &in, std::ifstream &file) {
    if (path == "-") return in;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw plan::InputError(path, 0, 0, "is a folder; expected a file");
    file.open(path, std::ios::binary);
    if (!file) throw plan::InputError(path, 0, 0, "cannot open the file for reading");
    return file;
}

// Refuses an output that is an input or another output: the same file as the kernel sees it
// (a link counts as its file), or the same name in the same folder for a file not made yet.
void RefuseSharedFiles(const Settings &s, const plan::StandardStreams &streams) {
    struct Named {
        std::string role;
        std::string name;
        std::optional<plan::FileIdentity> id;
    };
    const auto named = [&streams](const char *role, const std::string &path, int fd) {
        return Named{role, path == "-" ? "standard input" : path,
                     path == "-" ? plan::IdentityOfDescriptor(fd) : plan::IdentityOfPath(path)};
    };
    const std::vector<Named> inputs = {named("requirement", s.requirementPath, streams.inputFd),
                                       named("shift types", s.shiftsPath, streams.inputFd)};
    std::vector<Named> outputs;
    if (s.outputPath.empty() || s.outputPath == "-")
        outputs.push_back(
            {"roster", "standard output", plan::IdentityOfDescriptor(streams.outputFd)});
    else
        outputs.push_back(named("roster (-o)", s.outputPath, -1));
    if (!s.coveragePath.empty())
        outputs.push_back(named("coverage (--coverage)", s.coveragePath, -1));
    if (!s.chartPath.empty()) outputs.push_back(named("chart (--chart)", s.chartPath, -1));
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Named &output = outputs[i];
        if (!output.id || !output.id->replaceable) continue;
        for (const Named &input : inputs)
            if (input.id && input.id->name.empty() && *input.id == *output.id)
                throw plan::InputError(output.name, 0, 0,
                                       "the " + output.role + " would replace the " + input.role +
                                           " " + input.name +
                                           " (the same file); name another output file");
        for (std::size_t k = i + 1; k < outputs.size(); ++k)
            if (outputs[k].id && *outputs[k].id == *output.id)
                throw plan::InputError(outputs[k].name, 0, 0,
                                       "the " + output.role + " and the " + outputs[k].role +
                                           " are the same file; name two different files");
    }
}

// A person at a terminal sees nothing happen while the command waits for standard input.
void SayWhenReadingTerminal(const plan::StandardStreams &streams, std::ostream &err,
                            const char *what) {
    if (!streams.inputIsTerminal) return;
    err << kProgram << "reading the " << what
        << " from standard input; end it with Ctrl-D (korvan-roster --help shows the options)\n";
    err.flush();
}

struct Inputs {
    Requirement requirement;
    std::vector<ShiftType> types;
};

Inputs ReadInputs(const Settings &s, std::istream &in, std::ostream &err,
                  const plan::StandardStreams &streams) {
    Inputs inputs;
    {
        if (s.shiftsPath == "-") SayWhenReadingTerminal(streams, err, "shift types");
        std::ifstream file;
        inputs.types = ReadShiftTypes(OpenInput(s.shiftsPath, in, file),
                                      s.shiftsPath == "-" ? "<stdin>" : s.shiftsPath, s.delimiter);
    }
    if (s.requirementPath == "-") SayWhenReadingTerminal(streams, err, "requirement");
    std::ifstream file;
    const std::string source = s.requirementPath == "-" ? "<stdin>" : s.requirementPath;
    inputs.requirement =
        ReadRequirement(OpenInput(s.requirementPath, in, file), source, s.column, s.delimiter);
    const Requirement &r = inputs.requirement;
    if (s.weekday && !r.clockTimes)
        throw UsageError("--weekday: the requirement's starts are dates, which name their own "
                         "weekdays");
    if (s.replan && !r.hasCalls)
        throw plan::InputError(source, 1, 0,
                               "--replan measures the service level from the calls and "
                               "aht_seconds columns; expected both in the header (korvan-plan's "
                               "output has them)");
    return inputs;
}

// Renders every output before the first file changes, so that a failure leaves none behind;
// the PNG last, since the painter's module brings in Qt.
void WriteOutputs(const Settings &s, const Requirement &r, const Roster &roster,
                  const Replan *replan, std::ostream &out, const plan::PngRenderer &png) {
    plan::OutputFiles files;
    const std::string csv = RosterCsv(r, roster);
    if (s.outputPath.empty() || s.outputPath == "-")
        files.StageStream(out, csv, "standard output");
    else
        files.Stage(s.outputPath, csv);
    if (!s.coveragePath.empty()) files.Stage(s.coveragePath, CoverageCsv(r, roster, replan));
    if (!s.chartPath.empty()) {
        const plan::ChartDrawing drawing = DrawRosterChart(r, roster);
        std::string bytes;
        if (s.chartFormat == ChartFormat::Svg) {
            bytes = plan::ChartSvg(drawing);
        } else if (std::string error; !png(drawing, bytes, error)) {
            throw std::runtime_error("cannot draw " + s.chartPath + ": " + error);
        }
        files.Stage(s.chartPath, std::move(bytes));
    }
    files.Commit();
}

int Run(const Settings &s, std::istream &in, std::ostream &out, std::ostream &err,
        const plan::PngRenderer &png, const plan::StandardStreams &streams) {
    if (!s.chartPath.empty() && s.chartFormat == ChartFormat::Png && !png)
        throw UsageError("--chart: this build draws SVG only; name a .svg file");
    RefuseSharedFiles(s, streams);
    const Inputs inputs = ReadInputs(s, in, err, streams);
    const Requirement &r = inputs.requirement;
    const Roster roster = PlanRoster(
        r, inputs.types, s.shiftsPath == "-" ? "<stdin>" : s.shiftsPath, s.solve, s.weekday);
    if (roster.status == SolveStatus::NoSolution) {
        err << kProgram << "no roster found within the time limit of "
            << pagecalc::FieldText(s.solve.timeLimitSeconds, 3, ".")
            << " s; give a longer --time-limit\n";
        return kExitShort;
    }
    if (roster.status == SolveStatus::Failed) {
        err << kProgram << "CBC " << SolverVersion()
            << " stopped without a roster (numerical trouble); no file was written\n";
        return kExitShort;
    }
    std::optional<Replan> replan;
    if (s.replan) replan = ReplanRoster(r, roster, s.goals);
    WriteOutputs(s, r, roster, replan ? &*replan : nullptr, out, png);

    if (s.summary) err << SummaryText(r, roster, replan ? &*replan : nullptr, &s.goals);
    if (roster.status == SolveStatus::Stopped && !s.summary)
        err << kProgram
            << "stopped at the time limit before proving the roster optimal: " << GapText(roster)
            << "\n";
    if (s.solve.objective == Objective::Cost && roster.intervalsUnder > 0) {
        err << kProgram << roster.intervalsUnder
            << (roster.intervalsUnder == 1 ? " interval is" : " intervals are")
            << " under the requirement; the rest is planned:\n"
            << UnderText(r, roster);
        err.flush();
        return kExitShort;
    }
    err.flush();
    return kExitOk;
}

} // namespace

int RunRoster(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
              std::ostream &err, const plan::PngRenderer &png,
              const plan::StandardStreams &streams) {
    try {
        const Settings settings = ParseArgs(args);
        if (settings.info != Info::None) {
            out << (settings.info == Info::Help ? RosterHelp() : RosterVersion());
            return out.flush() ? kExitOk : kExitShort;
        }
        return Run(settings, in, out, err, png, streams);
    } catch (const UsageError &e) {
        err << kProgram << plan::SafeText(e.what()) << "\nTry korvan-roster --help.\n";
        return kExitBadInput;
    } catch (const plan::InputError &e) {
        err << kProgram << plan::SafeText(e.what()) << '\n';
        return kExitBadInput;
    } catch (const std::exception &e) {
        err << kProgram << plan::SafeText(e.what()) << '\n';
        return kExitShort;
    }
}

} // namespace roster
