// SPDX-License-Identifier: MIT
#include "plan/inputfiles.h"

#include "plan/inputerror.h"

#include <filesystem>
#include <ostream>
#include <system_error>

namespace plan {

std::string InputName(const std::string &path) {
    return path == "-" ? kStandardInputName : path;
}

// The result refers to one of the caller's two streams, so both must outlive its use; for "-",
// `file` stays unopened.
std::istream &OpenInput(const std::string &path, std::istream &in, std::ifstream &file) {
    if (path == "-") return in;
    // With an error code, a missing path makes the test false instead of throwing, and the open
    // below reports it. Folders are caught first because on Linux opening one for reading can
    // succeed and only the read fails.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw InputError(path, 0, 0, "is a folder; expected a file");
    file.open(path, std::ios::binary);
    if (!file) throw InputError(path, 0, 0, "cannot open the file for reading");
    return file;
}

void RefuseSharedFiles(const std::vector<NamedFile> &inputs,
                       const std::vector<NamedFile> &outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const NamedFile &output = outputs[i];
        if (!output.id || !output.id->replaceable) continue;
        // A name in the identity marks a path with no file yet; such an input has no contents to
        // lose.
        for (const NamedFile &input : inputs)
            if (input.id && input.id->name.empty() && *input.id == *output.id)
                throw InputError(output.name, 0, 0,
                                 "the " + output.role + " would replace the " + input.role + " " +
                                     input.name + " (the same file); name another output file");
        // Starting at i + 1 meets a pair once, and the error carries the later output's name.
        for (std::size_t k = i + 1; k < outputs.size(); ++k)
            if (outputs[k].id && *outputs[k].id == *output.id)
                throw InputError(outputs[k].name, 0, 0,
                                 "the " + output.role + " and the " + outputs[k].role +
                                     " are the same file; name two different files");
    }
}

void SayWhenReadingTerminal(std::string_view program, const StandardStreams &streams,
                            std::ostream &err, std::string_view what) {
    if (!streams.inputIsTerminal) return;
    err << program << ": reading the " << what << " from standard input; end it with Ctrl-D ("
        << program << " --help shows the options)\n";
    // Flushed so that the words show before the caller blocks on reading, even where `err` is
    // buffered.
    err.flush();
}

} // namespace plan
