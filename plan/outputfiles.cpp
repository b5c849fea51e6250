// SPDX-License-Identifier: MIT
#include "plan/outputfiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <random>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plan {
namespace {

// Every signal whose default action ends the program and that a handler can catch (SIGKILL
// cannot be: the temporary files are unnamed where the file system allows it, for that).
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE, SIGALRM,   SIGTERM,
                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

// The temporary files for the signal handler. Slots change only while the ending signals are
// held off, so the handler, which may run at any other moment, never sees one half-changed.
constexpr std::size_t kSlots = 8;
std::atomic<char *> gTemporaries[kSlots];
static_assert(std::atomic<char *>::is_always_lock_free, "the signal handler reads the slots");

// Holds the ending signals off while it lives; one that came meanwhile arrives at its end.
class SignalHold {
public:
    SignalHold() {
        sigset_t set;
        sigemptyset(&set);
        for (const int s : kEndingSignals)
            sigaddset(&set, s);
        pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~SignalHold() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalHold(const SignalHold &) = delete;
    SignalHold &operator=(const SignalHold &) = delete;

private:
    sigset_t previous_;
};

// Only async-signal-safe calls: unlink, signal, raise. The signal is blocked while its handler
// runs, so the raised one arrives, with the default action, as the handler returns.
void RemoveTemporariesAndResignal(int signal) {
    for (auto &slot : gTemporaries)
        if (const char *path = slot.load()) ::unlink(path);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// A free slot for Register. Call with the signals held.
std::size_t FreeSlot() {
    for (std::size_t i = 0; i < kSlots; ++i)
        if (gTemporaries[i].load() == nullptr) return i;
    throw std::runtime_error("too many output files at once");
}

void Register(std::size_t slot, const std::string &path) {
    char *copy = new char[path.size() + 1];
    std::memcpy(copy, path.c_str(), path.size() + 1);
    gTemporaries[slot].store(copy);
}

void Unregister(std::size_t slot) {
    delete[] gTemporaries[slot].exchange(nullptr);
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : fd_(fd) {}
    Descriptor(Descriptor &&other) noexcept
        : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept {
        if (this != &other) {
            Reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() { Reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Closes and returns close's result: some file systems report a failed write only here.
    int Close() { return ::close(std::exchange(fd_, -1)); }

private:
    void Reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_;
};

[[noreturn]] void Fail(const std::string &name, int error) {
    throw std::runtime_error("cannot write " + name + ": " + std::strerror(error));
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, const std::string &bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The name under which the kernel reached an open file, from the kernel itself; empty when it
// cannot tell (no /proc) or the name no longer leads to that file.
std::string KernelPath(int fd, const struct stat &reached) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    std::string path(4096, '\0');
    const ssize_t n = ::readlink(link, path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size() || path[0] != '/') return {};
    path.resize(static_cast<std::size_t>(n));
    struct stat now {};
    if (::stat(path.c_str(), &now) != 0 || now.st_dev != reached.st_dev ||
        now.st_ino != reached.st_ino)
        return {};
    return path;
}

std::string FolderOf(const std::string &path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// The new name reaches the disk with the folder; a file system that cannot flush a folder has
// nothing to report.
void FlushFolder(const std::string &path) {
    const Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder) ::fsync(folder.get());
}

// A name for a temporary beside target: the file's own name (cut to fit a 255-byte name), so
// that one left by a power cut tells whose it is, and six random hex digits.
std::string TemporaryName(const std::filesystem::path &target, std::random_device &random) {
    std::string base = target.filename().string();
    constexpr std::size_t kNameMax = 255, kSuffix = 11; // ".tmp-" and six hex digits
    if (base.size() > kNameMax - kSuffix) base.resize(kNameMax - kSuffix);
    char suffix[kSuffix + 1];
    std::snprintf(suffix, sizeof suffix, ".tmp-%06x", static_cast<unsigned>(random()) & 0xffffffu);
    return (target.parent_path() / (base + suffix)).string();
}

// An unnamed file in folder (O_TMPFILE), which no one sees and no crash or SIGKILL leaves
// behind; named at Commit through /proc. Empty where the file system or the kernel has no
// unnamed files, or there is no /proc to name one through.
int UnnamedFile(const std::string &folder, mode_t mode) {
    if (::access("/proc/self/fd", X_OK) != 0) return -1;
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

// Gives the unnamed file fd the name path; false with errno set.
bool NameUnnamed(int fd, const std::string &path) {
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, proc, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

FileIdentity IdentityOf(const struct stat &st) {
    return {static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino),
            {},
            S_ISREG(st.st_mode)};
}

} // namespace

struct OutputFiles::Target {
    enum class Way { Stream, Device, InPlace, Rename };
    Way way = Way::Rename;
    std::string name;  // as the user gave it, for messages; the path opened by Stream..InPlace
    std::string bytes; // Stream, Device, InPlace
    std::ostream *stream = nullptr;
    Descriptor file;         // InPlace: opened at Stage, not truncated; none for a dangling link.
                             // Rename: the unnamed temporary, complete, when `unnamed`
    bool unnamed = false;    // Rename: the temporary has no name until Commit
    bool replaces = false;   // Rename: a file was there at Stage
    bool created = false;    // InPlace: Commit created the file a dangling link names
    std::string temporary;   // Rename: the temporary's name, while it has one
    std::string destination; // Rename: the name under which the kernel reached the file
    std::size_t slot = kSlots;
};

OutputFiles::OutputFiles() = default;

OutputFiles::~OutputFiles() {
    const SignalHold hold;
    for (auto &t : targets_)
        if (t.slot < kSlots) {
            ::unlink(t.temporary.c_str());
            Unregister(t.slot);
        }
}

void OutputFiles::StageStream(std::ostream &out, std::string bytes, std::string name) {
    Target t;
    t.way = Target::Way::Stream;
    t.name = std::move(name);
    t.bytes = std::move(bytes);
    t.stream = &out;
    targets_.push_back(std::move(t));
}

// What a name reaches, as a shell redirect would look it up.
struct OutputFiles::Reached {
    bool exists = false;   // the name exists, as a file or as a link
    bool dangling = false; // a symbolic link to no file
    struct stat file {};   // what the name reaches, when it exists and is not dangling
    std::string where;     // the name under which the kernel reached a regular file; empty when
                           // it cannot tell
};

// How a staged file is written (the header's list): Commit knows Stream, Device, InPlace and
// Rename; here InPlace comes in two, a file opened now or one that a dangling link names.
enum class OutputFiles::Choice { Device, InPlace, CreateAtCommit, Rename };

OutputFiles::Reached OutputFiles::Reach(const std::string &path) {
    Reached reached;
    reached.where = path;
    if (::lstat(path.c_str(), &reached.file) != 0) {
        if (errno != ENOENT) Fail(path, errno);
        return reached;
    }
    reached.exists = true;
    if (!S_ISLNK(reached.file.st_mode)) return reached;
    // The kernel follows the link, or refuses to, exactly as for a shell redirect.
    const Descriptor probe(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (!probe) {
        if (errno != ENOENT) Fail(path, errno);
        reached.dangling = true;
        return reached;
    }
    if (::fstat(probe.get(), &reached.file) != 0) Fail(path, errno);
    reached.where =
        S_ISREG(reached.file.st_mode) ? KernelPath(probe.get(), reached.file) : std::string();
    return reached;
}

OutputFiles::Choice OutputFiles::ChooseWay(const std::string &path, const Reached &reached) {
    if (!reached.exists) return Choice::Rename;
    // A dangling link: the redirect's own open at Commit creates the file it names.
    if (reached.dangling) return Choice::CreateAtCommit;
    if (S_ISDIR(reached.file.st_mode)) Fail(path, EISDIR);
    if (!S_ISREG(reached.file.st_mode)) return Choice::Device;
    // Renaming needs only the folder's permission; a file that a redirect may not write is
    // not replaced either.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) Fail(path, errno);
    // Every name of a file with more than one shows the new contents only when written in place.
    return reached.file.st_nlink == 1 && !reached.where.empty() ? Choice::Rename : Choice::InPlace;
}

void OutputFiles::Stage(const std::string &path, std::string bytes) {
    const Reached reached = Reach(path);
    switch (ChooseWay(path, reached)) {
    case Choice::Device: {
        Target t;
        t.way = Target::Way::Device;
        t.name = path;
        t.bytes = std::move(bytes);
        targets_.push_back(std::move(t));
        return;
    }
    case Choice::Rename:
        if (StageRename(path, reached, bytes)) return;
        // No temporary beside the file, or it cannot take the file's owner: in place.
        return StageInPlace(path, std::move(bytes), true);
    case Choice::InPlace:
        return StageInPlace(path, std::move(bytes), true);
    case Choice::CreateAtCommit:
        return StageInPlace(path, std::move(bytes), false);
    }
}

// Makes a complete temporary beside the file, with its mode, owner and group, to be renamed
// over it at Commit. False, with nothing left behind, when no temporary can be made beside an
// existing file or it cannot take the file's owner; throws where creating a new file would
// fail too.
bool OutputFiles::StageRename(const std::string &path, const Reached &reached,
                              const std::string &bytes) {
    Target t;
    t.way = Target::Way::Rename;
    t.name = path;
    t.destination = reached.where;
    t.replaces = reached.exists;
    const std::filesystem::path target(reached.where);
    // A new file gets 0666 less the umask, as from a redirect; a replacement starts private
    // and takes the old file's mode once its owner is settled.
    const mode_t mode = reached.exists ? 0600 : 0666;
    Descriptor file(UnnamedFile(FolderOf(reached.where), mode));
    t.unnamed = static_cast<bool>(file);
    std::random_device random;
    int openError = EEXIST;
    for (int attempt = 0; attempt < 16 && !file; ++attempt) {
        t.temporary = TemporaryName(target, random);
        const SignalHold hold;
        const std::size_t slot = FreeSlot();
        file = Descriptor(
            ::open(t.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode));
        if (file) {
            Register(slot, t.temporary);
            t.slot = slot;
        } else if ((openError = errno) != EEXIST) {
            break;
        }
    }
    if (!file && !reached.exists) Fail(path, openError); // creating the file would fail too
    if (!file) return false;
    // Staged before anything can fail, so that the destructor removes the temporary.
    targets_.push_back(std::move(t));
    Target &staged = targets_.back();
    if (reached.exists) {
        struct stat made {};
        if (::fstat(file.get(), &made) != 0) Fail(path, errno);
        // chown before chmod: chown clears the set-user-ID and set-group-ID bits.
        if ((made.st_uid != reached.file.st_uid || made.st_gid != reached.file.st_gid) &&
            ::fchown(file.get(), reached.file.st_uid, reached.file.st_gid) != 0) {
            const SignalHold hold;
            if (staged.slot < kSlots) {
                ::unlink(staged.temporary.c_str());
                Unregister(staged.slot);
            }
            targets_.pop_back();
            return false;
        }
        if (::fchmod(file.get(), reached.file.st_mode & 07777) != 0) Fail(path, errno);
    }
    if (const int error = WriteAll(file.get(), bytes)) Fail(path, error);
    if (::fsync(file.get()) != 0) Fail(path, errno);
    // An unnamed temporary stays open: it is named at Commit.
    if (staged.unnamed)
        staged.file = std::move(file);
    else if (file.Close() != 0)
        Fail(path, errno);
    return true;
}

// Opened now (openNow), without truncating, so the file changes only at Commit; or, for a
// dangling link, opened and created at Commit.
void OutputFiles::StageInPlace(const std::string &path, std::string bytes, bool openNow) {
    Target t;
    t.way = Target::Way::InPlace;
    t.name = path;
    if (openNow) {
        t.file = Descriptor(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
        if (!t.file) Fail(path, errno);
    }
    t.bytes = std::move(bytes);
    targets_.push_back(std::move(t));
}

void OutputFiles::Commit() {
    using Way = Target::Way;
    // 1. What cannot be staged: a failure here leaves every regular file as it was.
    for (auto &t : targets_) {
        if (t.way == Way::Stream) {
            t.stream->write(t.bytes.data(), static_cast<std::streamsize>(t.bytes.size()));
            t.stream->flush();
            if (!*t.stream) throw std::runtime_error("cannot write " + t.name);
        } else if (t.way == Way::Device) {
            Descriptor device(
                ::open(t.name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666));
            if (!device) Fail(t.name, errno);
            if (const int error = WriteAll(device.get(), t.bytes)) Fail(t.name, error);
            if (device.Close() != 0) Fail(t.name, errno);
        }
    }

    // 2 and 3 run to their end once begun: Ctrl-C then takes effect after them.
    const SignalHold hold;
    try {
        WriteInPlace();
    } catch (...) {
        RemoveCreated();
        throw;
    }
    for (auto &t : targets_)
        if (t.way == Way::Rename) Replace(t);
    targets_.clear();
}

void OutputFiles::WriteInPlace() {
    for (auto &t : targets_) {
        if (t.way != Target::Way::InPlace) continue;
        if (!t.file) {
            // The file a dangling link names; made here, so a failure below removes it again.
            t.file = Descriptor(::open(t.name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
            if (!t.file && errno == ENOENT) {
                t.file = Descriptor(
                    ::open(t.name.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666));
                t.created = static_cast<bool>(t.file);
            }
            if (!t.file) Fail(t.name, errno);
        }
        // A full disk shows here, before the first byte of the old contents changes.
        if (!t.bytes.empty()) {
            const int error =
                ::posix_fallocate(t.file.get(), 0, static_cast<off_t>(t.bytes.size()));
            if (error != 0 && error != EOPNOTSUPP && error != EINVAL && error != ENODEV)
                Fail(t.name, error);
        }
    }
    for (auto &t : targets_) {
        if (t.way != Target::Way::InPlace) continue;
        if (const int error = WriteAll(t.file.get(), t.bytes)) Fail(t.name, error);
        if (::ftruncate(t.file.get(), static_cast<off_t>(t.bytes.size())) != 0 ||
            ::fsync(t.file.get()) != 0)
            Fail(t.name, errno);
        t.created = false; // complete: it stays
        if (t.file.Close() != 0) Fail(t.name, errno);
    }
}

// Removes the files that WriteInPlace created and could not complete, found by the name under
// which the kernel made them, and only while that name still leads to the same file.
void OutputFiles::RemoveCreated() {
    for (auto &t : targets_) {
        if (!t.created || !t.file) continue;
        struct stat made {};
        if (::fstat(t.file.get(), &made) != 0) continue;
        const std::string where = KernelPath(t.file.get(), made);
        if (!where.empty()) ::unlink(where.c_str());
        t.created = false;
    }
}

// Puts a complete temporary in the file's place. An unnamed one takes the name of a new file
// directly, and for a file that is there a temporary name beside it for the rename.
void OutputFiles::Replace(Target &t) {
    if (t.unnamed) {
        if (!t.replaces && NameUnnamed(t.file.get(), t.destination)) {
            t.unnamed = false;
            t.file = Descriptor();
            FlushFolder(t.destination);
            return;
        }
        if (!t.replaces && errno != EEXIST) Fail(t.name, errno);
        std::random_device random;
        const std::size_t slot = FreeSlot();
        for (int attempt = 0; attempt < 16 && t.unnamed; ++attempt) {
            t.temporary = TemporaryName(std::filesystem::path(t.destination), random);
            if (NameUnnamed(t.file.get(), t.temporary)) {
                Register(slot, t.temporary);
                t.slot = slot;
                t.unnamed = false;
            } else if (errno != EEXIST) {
                Fail(t.name, errno);
            }
        }
        if (t.unnamed) Fail(t.name, EEXIST);
        t.file = Descriptor();
    }
    if (::rename(t.temporary.c_str(), t.destination.c_str()) != 0) Fail(t.name, errno);
    Unregister(t.slot);
    t.slot = kSlots;
    FlushFolder(t.destination);
}

void RemoveTemporariesOnSignals() {
    for (const int s : kEndingSignals) {
        struct sigaction previous {};
        if (::sigaction(s, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = RemoveTemporariesAndResignal;
        sigemptyset(&action.sa_mask);
        for (const int other : kEndingSignals)
            sigaddset(&action.sa_mask, other);
        ::sigaction(s, &action, nullptr);
    }
}

std::optional<FileIdentity> IdentityOfPath(const std::string &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return IdentityOf(st);
    if (errno != ENOENT || ::stat(FolderOf(path).c_str(), &st) != 0) return std::nullopt;
    FileIdentity id = IdentityOf(st);
    id.name = std::filesystem::path(path).filename().string();
    id.replaceable = true;
    return id;
}

std::optional<FileIdentity> IdentityOfDescriptor(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return std::nullopt;
    return IdentityOf(st);
}

} // namespace plan
