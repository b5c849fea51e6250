// SPDX-License-Identifier: MIT
#include "roster/cli.h"

#include "pagecalc/fieldtext.h"
#include "plan/commandrun.h"
#include "plan/inputerror.h"
#include "plan/inputfiles.h"
#include "plan/outputfiles.h"
#include "roster/chart.h"
#include "roster/options.h"
#include "roster/replan.h"
#include "roster/report.h"
#include "roster/requirement.h"
#include "roster/roster.h"
#include "roster/shifts.h"

#include <fstream>
#include <iostream>
#include <optional>

namespace roster {
namespace {

// Takes the command from its arguments to an exit status. RunRoster parses the arguments and
// answers help and version requests itself; all other work goes to Run, which checks the outputs,
// reads both inputs, plans the roster, writes the files and then reports on them. Planning comes
// before any writing, and a run without a roster returns before WriteOutputs. Bad input is thrown
// as an exception from wherever it is found and ends up in the plan::ReportFailures call around
// the whole run.
constexpr const char *kProgram = "korvan-roster";

// Refuses an output that is an input or another output (RefuseSharedFiles), each file named as
// the messages name it.
void CheckOutputsApart(const Settings &s, const plan::StandardStreams &streams) {
    // The descriptor counts only for a path of "-"; any other path is identified by the file it
    // leads to.
    const auto named = [](const char *role, const std::string &path, int fd) {
        return plan::NamedFile{role, path == "-" ? "standard input" : path,
                               path == "-" ? plan::IdentityOfDescriptor(fd)
                                           : plan::IdentityOfPath(path)};
    };
    const std::vector<plan::NamedFile> inputs = {
        named("requirement", s.requirementPath, streams.inputFd),
        named("shift types", s.shiftsPath, streams.inputFd)};
    std::vector<plan::NamedFile> outputs;
    // Standard output is compared by its descriptor, so a shell redirection onto one of the input
    // files is noticed although no option names that file.
    if (s.outputPath.empty() || s.outputPath == "-")
        outputs.push_back(
            {"roster", "standard output", plan::IdentityOfDescriptor(streams.outputFd)});
    else
        outputs.push_back(named("roster (-o)", s.outputPath, -1));
    if (!s.coveragePath.empty())
        outputs.push_back(named("coverage (--coverage)", s.coveragePath, -1));
    if (!s.chartPath.empty()) outputs.push_back(named("chart (--chart)", s.chartPath, -1));
    plan::RefuseSharedFiles(inputs, outputs);
}

// What one run reads: the two tables that PlanRoster combines.
struct Inputs {
    Requirement requirement;
    std::vector<ShiftType> types;
};

// Reads the shift types before the requirement, then makes the checks that need both an option and
// the requirement's content, which ParseArgs alone could not make.
Inputs ReadInputs(const Settings &s, std::istream &in, std::ostream &err,
                  const plan::StandardStreams &streams) {
    Inputs inputs;
    {
        if (s.shiftsPath == "-")
            plan::SayWhenReadingTerminal(kProgram, streams, err, "shift types");
        // Declared in an inner block so that the shift types file is closed before the requirement
        // is opened. It has to outlive the ReadShiftTypes call, which may be reading from it.
        std::ifstream file;
        inputs.types = ReadShiftTypes(plan::OpenInput(s.shiftsPath, in, file),
                                      plan::InputName(s.shiftsPath), s.delimiter);
    }
    if (s.requirementPath == "-")
        plan::SayWhenReadingTerminal(kProgram, streams, err, "requirement");
    std::ifstream file;
    const std::string source = plan::InputName(s.requirementPath);
    inputs.requirement = ReadRequirement(plan::OpenInput(s.requirementPath, in, file), source,
                                         s.column, s.delimiter);
    const Requirement &r = inputs.requirement;
    // A given weekday names the first day of a requirement that has only clock times. Dated starts
    // already settle the weekday, and a second source could contradict them.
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
    // replan is null unless --replan was given, and the coverage file is then written without
    // replanned figures.
    if (!s.coveragePath.empty()) files.Stage(s.coveragePath, CoverageCsv(r, roster, replan));
    if (!s.chartPath.empty())
        files.Stage(s.chartPath, plan::ChartFileBytes(DrawRosterChart(r, roster), s.chartFormat,
                                                      s.chartPath, png));
    // Everything above only renders and stages; an exception before this line leaves the existing
    // files as they were.
    files.Commit();
}

int Run(const Settings &s, std::istream &in, std::ostream &out, std::ostream &err,
        const plan::PngRenderer &png, const plan::StandardStreams &streams) {
    // Both checks come before the inputs are read, so an undrawable chart or a shared file is
    // refused at once and not after a solve that may use the full time limit.
    if (!s.chartPath.empty()) plan::RefuseUndrawableChart(s.chartFormat, png);
    CheckOutputsApart(s, streams);
    const Inputs inputs = ReadInputs(s, in, err, streams);
    const Requirement &r = inputs.requirement;
    const Roster roster =
        PlanRoster(r, inputs.types, plan::InputName(s.shiftsPath), s.solve, s.weekday);
    // Returns before WriteOutputs, as the next case does, so earlier output files stay unchanged.
    if (roster.status == SolveStatus::NoSolution) {
        err << kProgram << ": no roster found within the time limit of "
            << pagecalc::FieldText(s.solve.timeLimitSeconds, 3, ".")
            << " s; give a longer --time-limit\n";
        return kExitShort;
    }
    if (roster.status == SolveStatus::Failed) {
        err << kProgram << ": CBC " << SolverVersion()
            << " stopped without a roster (numerical trouble); no file was written\n";
        return kExitShort;
    }
    // Stays empty without --replan; the writers and the summary receive it as a pointer that may
    // be null.
    std::optional<Replan> replan;
    if (s.replan) replan = ReplanRoster(r, roster, s.goals);
    WriteOutputs(s, r, roster, replan ? &*replan : nullptr, out, png);

    // The summary and all notices go to err, since out may be carrying the roster's CSV.
    if (s.summary) err << SummaryText(r, roster, replan ? &*replan : nullptr, &s.goals);
    // A roster that is not proven optimal is still written and does not by itself change the exit
    // status. The notice is left out when a summary was asked for.
    if (roster.status == SolveStatus::Stopped && !s.summary)
        err << kProgram
            << ": stopped at the time limit before proving the roster optimal: " << GapText(roster)
            << "\n";
    // Only the cost objective turns intervals under the requirement into kExitShort. The files are
    // already written by now, so a caller that sees this status still has a usable roster; with
    // another objective the same shortfall ends in kExitOk.
    if (s.solve.objective == Objective::Cost && roster.intervalsUnder > 0) {
        err << kProgram << ": " << roster.intervalsUnder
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
    // Covers ParseArgs as well as Run, so a bad option and a bad input file are reported in the
    // same way.
    return plan::ReportFailures(kProgram, err, kExitShort, [&] {
        const Settings settings = ParseArgs(args);
        if (settings.info != Info::None) {
            out << (settings.info == Info::Help ? RosterHelp() : RosterVersion());
            // The flush brings out a failed write, such as to a full disk, while the exit status
            // can still tell of it.
            return out.flush() ? kExitOk : kExitShort;
        }
        return Run(settings, in, out, err, png, streams);
    });
}

} // namespace roster
