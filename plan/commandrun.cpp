// SPDX-License-Identifier: MIT
#include "plan/commandrun.h"

#include "plan/commandargs.h"
#include "plan/inputerror.h"
#include "plan/outputfiles.h"
#include "plan/safetext.h"

#include <iostream>

#include <unistd.h>

namespace plan {

// Wraps a command at both ends: RunMain hands it the arguments, the streams and whether input is a
// terminal, while ReportFailures turns its exceptions into a message and a status. RunMain catches
// nothing, so what a command lets out passes straight through it.
int RunMain(int argc, char **argv, Command command, const PngRenderer &png) {
    std::ios_base::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    RemoveTemporariesOnSignals();
    const StandardStreams streams{::isatty(STDIN_FILENO) == 1, STDIN_FILENO, STDOUT_FILENO};
    return command(args, std::cin, std::cout, std::cerr, png, streams);
}

int ReportFailures(std::string_view program, std::ostream &err, int failed,
                   const std::function<int()> &command) {
    // Handlers are tried in order, so the general one for std::exception comes last, behind the
    // two with a fixed status.
    try {
        return command();
    } catch (const UsageError &e) {
        err << program << ": " << SafeText(e.what()) << "\nTry " << program << " --help.\n";
        return kExitBadInput;
    } catch (const InputError &e) {
        err << program << ": " << SafeText(e.what()) << '\n';
        return kExitBadInput;
    } catch (const std::exception &e) {
        err << program << ": " << SafeText(e.what()) << '\n';
        return failed;
    }
}

} // namespace plan
