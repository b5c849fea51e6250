// SPDX-License-Identifier: MIT
// Writing result files all-or-nothing: each goes to a temporary file beside its target and is
// renamed into place only once every file is complete. A target that is not a regular file
// (a device such as /dev/null, a pipe) is written in place instead, never replaced; a symbolic
// link is followed, so the link stays and its file is replaced.
#pragma once

#include <string>
#include <vector>

namespace plan {

class OutputFiles {
public:
    OutputFiles() = default;
    OutputFiles(const OutputFiles &) = delete;
    OutputFiles &operator=(const OutputFiles &) = delete;
    ~OutputFiles(); // removes temporaries that were never committed

    // Writes bytes to a new temporary file beside path. Throws std::runtime_error naming path.
    void Stage(const std::string &path, const std::string &bytes);

    // Renames every staged file onto its target. Throws std::runtime_error naming the target.
    void Commit();

private:
    struct Staged {
        std::string target;
        std::string temporary; // empty: written in place at Commit from `bytes`
        std::string bytes;
    };
    std::vector<Staged> staged_;
};

} // namespace plan
