// SPDX-License-Identifier: MIT
// Output files: what replacing a file keeps (mode, owner, hard links), what a shell redirect
// may write works (long names, dangling links, a read-only folder), links are followed only as
// the kernel follows them, and an interrupted run leaves no temporary file.
//
// The tests run as root on CI, and root passes every permission check: the cases about
// permissions run their command in a child process as the user nobody when the test runs as
// root, and as the current user otherwise.
#include "folderfiles.h"
#include "plan/outputfiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr const char *kPlanText = "interval,calls\n08:00,100\n";

class OutputFilesTest : public ::testing::Test, public FolderFiles {
protected:
    void SetUp() override {
        MakeFolder("korvan-output-test");
        // Reachable by nobody, writable only by the owner.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override { RemoveFolder(); }

    std::vector<std::string> Files(const fs::path &folder) const {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Files() const { return Files(dir); }

    static struct stat Stat(const fs::path &path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st;
    }

    // Stages and commits bytes for path; the error message, or "" when it worked.
    static std::string Put(const std::string &path, const std::string &bytes) {
        try {
            plan::OutputFiles files;
            files.Stage(path, bytes);
            files.Commit();
            return "";
        } catch (const std::exception &e) {
            return e.what();
        }
    }

    // Stages a chart and a plan, in that order, and commits them; the error message or "".
    static std::string Put2(const std::string &chart, const std::string &plan) {
        try {
            plan::OutputFiles files;
            files.Stage(chart, "<svg/>\n");
            files.Stage(plan, kPlanText);
            files.Commit();
            return "";
        } catch (const std::exception &e) {
            return e.what();
        }
    }

    // Runs body in a child process, as nobody when the test runs as root; its exit status.
    static int AsAnotherUser(const std::function<int()> &body) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                ::_exit(100);
            ::_exit(body());
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The uid that AsAnotherUser runs as.
    static uid_t OtherUid() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }
};

constexpr const char *kPlan = kPlanText;

class KeepsMode : public OutputFilesTest, public ::testing::WithParamInterface<mode_t> {};

TEST_P(KeepsMode, WhenTheFileIsReplaced) {
    Write("plan.csv", "old\n");
    ASSERT_EQ(::chmod(Path("plan.csv").c_str(), GetParam()), 0);
    ASSERT_EQ(Put(Path("plan.csv"), kPlan), "");
    EXPECT_EQ(Read("plan.csv"), kPlan);
    EXPECT_EQ(Stat(dir / "plan.csv").st_mode & 07777, GetParam());
    EXPECT_EQ(Files(), std::vector<std::string>{"plan.csv"});
}

INSTANTIATE_TEST_SUITE_P(Modes, KeepsMode, ::testing::Values(0600, 0640, 0604, 0664, 0755),
                         [](const auto &info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Mode%04o", info.param);
                             return std::string(name);
                         });

TEST_F(OutputFilesTest, NewFileGetsTheModeTheUmaskLeaves) {
    const mode_t previous = ::umask(027);
    const std::string error = Put(Path("plan.csv"), kPlan);
    ::umask(previous);
    ASSERT_EQ(error, "");
    EXPECT_EQ(Stat(dir / "plan.csv").st_mode & 07777, 0640u);
}

TEST_F(OutputFilesTest, ReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    Write("plan.csv", "old\n");
    ASSERT_EQ(::chown(Path("plan.csv").c_str(), 12345, 23456), 0);
    ASSERT_EQ(Put(Path("plan.csv"), kPlan), "");
    EXPECT_EQ(Read("plan.csv"), kPlan);
    EXPECT_EQ(Stat(dir / "plan.csv").st_uid, 12345u);
    EXPECT_EQ(Stat(dir / "plan.csv").st_gid, 23456u);
}

// A writer that may not give a new file the old owner writes into the old file instead.
TEST_F(OutputFilesTest, OwnerThatCannotBeKeptIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another user that this user may write";
    fs::create_directory(dir / "shared");
    fs::permissions(dir / "shared", fs::perms::all);
    Write("shared/plan.csv", "old\n");
    fs::permissions(dir / "shared/plan.csv", fs::perms::all & ~fs::perms::owner_exec &
                                                 ~fs::perms::group_exec & ~fs::perms::others_exec);
    const ino_t inode = Stat(dir / "shared/plan.csv").st_ino;
    const std::string path = Path("shared/plan.csv");
    EXPECT_EQ(AsAnotherUser([&] { return Put(path, kPlan).empty() ? 0 : 1; }), 0);
    EXPECT_EQ(Read("shared/plan.csv"), kPlan);
    EXPECT_EQ(Stat(dir / "shared/plan.csv").st_ino, inode);
    EXPECT_EQ(Stat(dir / "shared/plan.csv").st_uid, 0u);
    EXPECT_EQ(Files(dir / "shared"), std::vector<std::string>{"plan.csv"});
}

// Every name of a hard-linked file shows the new plan, as after a shell redirect.
TEST_F(OutputFilesTest, HardLinkedFileIsWrittenInPlace) {
    Write("plan.csv", "an older and longer plan\n");
    fs::create_hard_link(dir / "plan.csv", dir / "copy.csv");
    const ino_t inode = Stat(dir / "plan.csv").st_ino;
    ASSERT_EQ(Put(Path("plan.csv"), kPlan), "");
    EXPECT_EQ(Read("plan.csv"), kPlan);
    EXPECT_EQ(Read("copy.csv"), kPlan);
    EXPECT_EQ(Stat(dir / "plan.csv").st_ino, inode);
    EXPECT_EQ(Stat(dir / "plan.csv").st_nlink, 2u);
    EXPECT_EQ(Files(), (std::vector<std::string>{"copy.csv", "plan.csv"}));
}

// 254 bytes is a legal name; the temporary beside it must not grow past the 255-byte limit.
TEST_F(OutputFilesTest, NameNearTheLengthLimitIsWrittenAndReplaced) {
    const std::string name = std::string(250, 'p') + ".csv";
    ASSERT_EQ(Put(Path(name), "first\n"), "");
    ASSERT_EQ(Put(Path(name), kPlan), "");
    EXPECT_EQ(Read(name), kPlan);
    EXPECT_EQ(Files(), std::vector<std::string>{name});
}

TEST_F(OutputFilesTest, DanglingLinkCreatesTheFileItNames) {
    fs::create_symlink("made.csv", dir / "link.csv");
    ASSERT_EQ(Put(Path("link.csv"), kPlan), "");
    EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
    EXPECT_EQ(Read("made.csv"), kPlan);
    EXPECT_EQ(Files(), (std::vector<std::string>{"link.csv", "made.csv"}));
}

TEST_F(OutputFilesTest, LinkToAFileInAnotherFolderReplacesThatFile) {
    fs::create_directory(dir / "elsewhere");
    Write("elsewhere/plan.csv", "old\n");
    ::chmod(Path("elsewhere/plan.csv").c_str(), 0600);
    fs::create_symlink(dir / "elsewhere/plan.csv", dir / "link.csv");
    ASSERT_EQ(Put(Path("link.csv"), kPlan), "");
    EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
    EXPECT_EQ(Read("elsewhere/plan.csv"), kPlan);
    EXPECT_EQ(Stat(dir / "elsewhere/plan.csv").st_mode & 07777, 0600u);
    EXPECT_EQ(Files(dir / "elsewhere"), std::vector<std::string>{"plan.csv"});
}

// Another user's link in a sticky, world-writable folder, pointing at a file of ours. With
// fs.protected_symlinks the kernel refuses to follow it, and so must the program: the link's
// target stays as it was. Without that protection the kernel follows it, as a redirect does.
// Either way the program does what the kernel's own lookup says.
TEST_F(OutputFilesTest, LinkInAStickyFolderIsFollowedOnlyWhereTheKernelFollowsIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link owned by another user";
    fs::create_directory(dir / "shared");
    ASSERT_EQ(::chmod(Path("shared").c_str(), 01777), 0);
    Write("mine.csv", "precious\n");
    fs::create_symlink(dir / "mine.csv", dir / "shared/plan.csv");
    ASSERT_EQ(::lchown(Path("shared/plan.csv").c_str(), 12345, 12345), 0);

    const int probe = ::open(Path("shared/plan.csv").c_str(), O_PATH | O_CLOEXEC);
    const bool kernelFollows = probe >= 0;
    if (probe >= 0) ::close(probe);
    const std::string error = Put(Path("shared/plan.csv"), kPlan);
    EXPECT_TRUE(fs::is_symlink(dir / "shared/plan.csv"));
    if (kernelFollows) {
        EXPECT_EQ(error, "");
        EXPECT_EQ(Read("mine.csv"), kPlan);
    } else {
        EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
        EXPECT_EQ(Read("mine.csv"), "precious\n");
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{"mine.csv", "shared"}));
}

TEST_F(OutputFilesTest, WritableFileInAReadOnlyFolderIsWrittenInPlace) {
    fs::create_directory(dir / "folder");
    Write("folder/plan.csv", "old\n");
    ASSERT_EQ(::chown(Path("folder/plan.csv").c_str(), OtherUid(), static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(Path("folder").c_str(), 0555), 0);
    const ino_t inode = Stat(dir / "folder/plan.csv").st_ino;
    const std::string path = Path("folder/plan.csv");
    EXPECT_EQ(AsAnotherUser([&] { return Put(path, kPlan).empty() ? 0 : 1; }), 0);
    ::chmod(Path("folder").c_str(), 0755);
    EXPECT_EQ(Read("folder/plan.csv"), kPlan);
    EXPECT_EQ(Stat(dir / "folder/plan.csv").st_ino, inode);
    EXPECT_EQ(Files(dir / "folder"), std::vector<std::string>{"plan.csv"});
}

// Renaming needs only the folder's permission; a file a redirect may not write stays.
TEST_F(OutputFilesTest, FileTheUserMayNotWriteIsNotReplaced) {
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::chmod(Path("folder").c_str(), 0777), 0);
    Write("folder/plan.csv", "old\n");
    ASSERT_EQ(::chmod(Path("folder/plan.csv").c_str(), 0444), 0);
    const std::string path = Path("folder/plan.csv");
    EXPECT_EQ(AsAnotherUser([&] {
                  return Put(path, kPlan).find("Permission denied") != std::string::npos ? 0 : 1;
              }),
              0);
    EXPECT_EQ(Read("folder/plan.csv"), "old\n");
    EXPECT_EQ(Files(dir / "folder"), std::vector<std::string>{"plan.csv"});
}

// Standard output (or a device) cannot be staged, so it goes first: when it fails, no file has
// changed yet.
TEST_F(OutputFilesTest, FailedStreamLeavesTheFilesAsTheyWere) {
    Write("chart.svg", "old chart\n");
    std::ostream closed(nullptr); // every write fails
    {
        plan::OutputFiles files;
        files.Stage(Path("chart.svg"), "new chart\n");
        files.Stage(Path("new.svg"), "new\n");
        files.StageStream(closed, kPlan, "standard output");
        EXPECT_THROW(files.Commit(), std::runtime_error);
        EXPECT_EQ(Read("chart.svg"), "old chart\n");
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"chart.svg"}) << "temporaries stay behind";
}

TEST_F(OutputFilesTest, FullDeviceLeavesTheFilesAsTheyWere) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    EXPECT_NE(Put2(Path("chart.svg"), "/dev/full").find("/dev/full: No space left"),
              std::string::npos);
    EXPECT_TRUE(Files().empty());
}

// True where the folder's file system makes unnamed files (O_TMPFILE).
bool HasUnnamedFiles(const fs::path &folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Nothing is visible before Commit where the file system has unnamed files; elsewhere the
// complete temporary is, and goes with the object.
TEST_F(OutputFilesTest, UncommittedTemporariesAreRemoved) {
    Write("plan.csv", "old\n");
    for (const char *name : {"plan.csv", "new.csv"}) {
        {
            plan::OutputFiles files;
            files.Stage(Path(name), kPlan);
            EXPECT_EQ(Files().size(), HasUnnamedFiles(dir) ? 1u : 2u) << name;
        }
        EXPECT_EQ(Files(), std::vector<std::string>{"plan.csv"});
        EXPECT_EQ(Read("plan.csv"), "old\n");
    }
}

// A disk that fills while a dangling link's file is written (here a file size limit) leaves
// no file where the link points, as it leaves the others as they were.
TEST_F(OutputFilesTest, FailedWriteThroughADanglingLinkLeavesNoFile) {
    fs::create_symlink("made.csv", dir / "link.csv");
    const std::string link = Path("link.csv");
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string error = Put(link, std::string(4096, 'x'));
        ::_exit(error.find("link.csv: File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Files(), std::vector<std::string>{"link.csv"});
}

// Ctrl-C, a closed terminal, kill, a closed pipe: the program ends by the signal, as it would
// without the handler, and leaves no temporary file. A signal the program was started with
// ignored (nohup, a background job) stays ignored and the run completes.
struct SignalCase {
    const char *name;
    int signal;
    bool ignored;
};

void PrintTo(const SignalCase &row, std::ostream *out) {
    *out << row.name;
}

class EndingSignal : public OutputFilesTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(EndingSignal, LeavesNoTemporaryFile) {
    const SignalCase &c = GetParam();
    const std::string path = Path("plan.csv");
    const pid_t child = ::fork();
    if (child == 0) {
        if (c.ignored) std::signal(c.signal, SIG_IGN);
        const struct rlimit noCore = {0, 0}; // SIGQUIT and SIGXCPU would dump one
        ::setrlimit(RLIMIT_CORE, &noCore);
        plan::RemoveTemporariesOnSignals();
        plan::OutputFiles files;
        files.Stage(path, kPlan);
        ::raise(c.signal);
        files.Commit();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (c.ignored) {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(Files(), std::vector<std::string>{"plan.csv"});
    } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_TRUE(Files().empty());
    }
}

// SIGKILL cannot be caught: where the file system has unnamed files, there is nothing to remove.
TEST_F(OutputFilesTest, KilledRunLeavesNoTemporaryFile) {
    if (!HasUnnamedFiles(dir)) GTEST_SKIP() << "the file system has no unnamed files";
    const std::string path = Path("plan.csv");
    const pid_t child = ::fork();
    if (child == 0) {
        plan::OutputFiles files;
        files.Stage(path, kPlan);
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_TRUE(Files().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignal,
    ::testing::Values(SignalCase{"Interrupt", SIGINT, false},
                      SignalCase{"Terminate", SIGTERM, false}, SignalCase{"HangUp", SIGHUP, false},
                      SignalCase{"BrokenPipe", SIGPIPE, false}, SignalCase{"Quit", SIGQUIT, false},
                      SignalCase{"Alarm", SIGALRM, false}, SignalCase{"User1", SIGUSR1, false},
                      SignalCase{"User2", SIGUSR2, false}, SignalCase{"CpuLimit", SIGXCPU, false},
                      SignalCase{"InterruptIgnored", SIGINT, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FileIdentity, LinksAndSpellingsOfOneFileAreOneFile) {
    const fs::path dir =
        fs::temp_directory_path() / ("korvan-identity-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "a.csv") << "a";
    fs::create_hard_link(dir / "a.csv", dir / "hard.csv");
    fs::create_symlink(dir / "a.csv", dir / "soft.csv");
    const auto id = [&](const fs::path &p) { return plan::IdentityOfPath(p.string()); };
    EXPECT_EQ(id(dir / "a.csv"), id(dir / "hard.csv"));
    EXPECT_EQ(id(dir / "a.csv"), id(dir / "soft.csv"));
    EXPECT_EQ(id(dir / "new.csv"), id(dir / "sub/../new.csv")); // not made yet
    EXPECT_NE(id(dir / "new.csv"), id(dir / "sub/new.csv"));
    EXPECT_NE(id(dir / "a.csv"), id(dir / "new.csv"));
    EXPECT_FALSE(id(dir / "missing/new.csv").has_value());
    EXPECT_FALSE(plan::IdentityOfPath("/dev/null")->replaceable);
    fs::remove_all(dir);
}

} // namespace
