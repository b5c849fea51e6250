// SPDX-License-Identifier: MIT
// Writing result files all-or-nothing, so that a failed or interrupted run changes no file.
//
// Stage prepares every target; Commit then writes them in this order, stopping at the first
// failure:
// 1. Standard output and targets that are not regular files (a device such as /dev/null or
//    /dev/full, a pipe). They cannot be staged, so they go first: a full device or a closed
//    pipe then leaves every regular file as it was. What reached them stays written.
// 2. Regular files written in place (below), with their space reserved before the first byte
//    changes and termination signals held off until they are complete.
// 3. Regular files replaced by renaming a complete temporary file, flushed to disk first,
//    that was made beside the file with its mode, owner and group. The folder is flushed after.
//    Where the file system has unnamed files (O_TMPFILE) the temporary has no name until
//    Commit: a new file then appears whole under its own name (linkat), and a replacement gets
//    a temporary name only for the instant before the rename.
//
// A regular file is written in place instead of replaced when no temporary file can be made
// beside it (a writable file in a read-only folder), when the temporary cannot be given the
// file's owner and group, and when the file has more than one hard link: then every name of
// the file shows the new contents, as after a shell redirect. A file that a redirect may not
// write (no write permission) is refused, not replaced. A new file gets the mode that the
// umask leaves of 0666, as from a shell redirect.
//
// Symbolic links are followed by the kernel only, never resolved here. The name is looked up
// with open(2) as a shell redirect `>` looks it up, so where the kernel refuses to follow a
// link (fs.protected_symlinks: another user's link in a sticky, world-writable folder) the
// write is refused with the kernel's reason. Where it follows one, the file it reaches is
// replaced and the link stays; a dangling link is written in place, which creates the file it
// names, and removes it again when the write fails. A folder is refused.
//
// Named temporary files are removed when the object is destroyed without a Commit and, once
// RemoveTemporariesOnSignals has run, when a signal that a handler can catch ends the program
// (SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ,
// SIGVTALRM, SIGPROF). SIGKILL cannot be caught: only unnamed temporaries survive it cleanly.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace plan {

class OutputFiles {
public:
    OutputFiles();
    OutputFiles(const OutputFiles &) = delete;
    OutputFiles &operator=(const OutputFiles &) = delete;
    ~OutputFiles(); // removes temporaries that were never committed

    // Prepares bytes for path without changing it. Throws std::runtime_error naming path.
    void Stage(const std::string &path, std::string bytes);

    // Adds an open stream (standard output), written first at Commit; name is for messages.
    void StageStream(std::ostream &out, std::string bytes, std::string name);

    // Writes every staged target in the order above. Throws std::runtime_error naming the
    // target that failed; the targets after it are left unchanged.
    void Commit();

private:
    struct Target;
    struct Reached;
    enum class Choice;

    // Stage's steps: what the name reaches, how to write it, then each way's preparation.
    static Reached Reach(const std::string &path);
    static Choice ChooseWay(const std::string &path, const Reached &reached);
    bool StageRename(const std::string &path, const Reached &reached, const std::string &bytes);
    void StageInPlace(const std::string &path, std::string bytes, bool openNow);

    // Commit's steps 2 and 3.
    void WriteInPlace();
    void RemoveCreated();
    void Replace(Target &t);

    std::vector<Target> targets_;
};

// Installs handlers that remove the staged temporary files and then end the program by the
// same signal. A signal the program was started with ignored stays ignored.
void RemoveTemporariesOnSignals();

// The file a write to a name would reach, to tell whether two names are one file: the device
// and inode of the file open(2) reaches, or, for a name that does not exist yet, those of its
// folder and the name. `replaceable` is false for a device, pipe or folder, where two writers
// lose nothing of each other.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string name; // empty for an existing file
    bool replaceable = true;

    bool operator==(const FileIdentity &other) const {
        return device == other.device && inode == other.inode && name == other.name;
    }
};

// Empty when the kernel cannot say (a folder on the way is missing or unreadable).
std::optional<FileIdentity> IdentityOfPath(const std::string &path);
std::optional<FileIdentity> IdentityOfDescriptor(int fd);

} // namespace plan
