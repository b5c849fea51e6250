// SPDX-License-Identifier: MIT
// The files a command reads: standard input or a named file, an output refused where it would
// replace an input, and a word to a person at a terminal that the command waits for input.
#pragma once

#include "plan/outputfiles.h"

#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plan {

// What the program knows of the files behind `in` and `out`: whether the input is a terminal
// (a person types the forecast, so the command says that it waits for it), and their
// descriptors, so that an output file that is also the input or the other output is refused.
// -1: not a file of the program's (a string stream).
struct StandardStreams {
    bool inputIsTerminal = false;
    int inputFd = -1;
    int outputFd = -1;
};

// How messages, and a chart's title, name standard input.
inline constexpr const char *kStandardInputName = "<stdin>";

// How messages name an input file: kStandardInputName for "-", else the path.
std::string InputName(const std::string &path);

// Opens a named input file into `file` and hands it back, or hands back `in` for "-". Throws
// InputError naming the path for a folder or a file that cannot be opened.
std::istream &OpenInput(const std::string &path, std::istream &in, std::ifstream &file);

// A file of a run, as RefuseSharedFiles' messages name it.
struct NamedFile {
    std::string role;               // "forecast", "plan (-o)"
    std::string name;               // the path, or how a standard stream is named
    std::optional<FileIdentity> id; // none where the kernel cannot say
};

// Refuses an output that would replace an input or another output: the same device and inode
// (so a hard or symbolic link to the file counts as the file), or, for a file not made yet,
// the same name in the same folder. Devices and pipes may be named twice. Throws InputError
// naming the output and both roles.
void RefuseSharedFiles(const std::vector<NamedFile> &inputs, const std::vector<NamedFile> &outputs);

// A person at a terminal sees nothing happen while the command waits for standard input: when
// the input is a terminal, says on `err` under the program's name that `what` is read from it
// and how to end it.
void SayWhenReadingTerminal(std::string_view program, const StandardStreams &streams,
                            std::ostream &err, std::string_view what);

} // namespace plan
