// SPDX-License-Identifier: MIT
// The files of a run: inputs opened by name or from standard input, and an output refused where
// it would replace an input or another output, named as the commands name their files.
#include "folderfiles.h"
#include "plan/inputerror.h"
#include "plan/inputfiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test works in a folder that SetUp makes and TearDown removes, with day.csv as the one file
// present at the start. Other names do not exist until a test creates them, and some tests rely on
// that.
class InputFiles : public ::testing::Test, public FolderFiles {
protected:
    void SetUp() override {
        MakeFolder("korvan-inputfiles-test");
        // The header line is also what the opening test expects to read back.
        Write("day.csv", "interval,calls,aht_seconds\n");
    }
    void TearDown() override { RemoveFolder(); }

    // Keeps the short name for messages but takes the identity from the full path in the test's
    // folder. The identity is taken at the time of the call, so links and folders must be made
    // before it.
    plan::NamedFile File(const char *role, const std::string &name) const {
        return {role, name, plan::IdentityOfPath(Path(name))};
    }

    // The message RefuseSharedFiles throws, or "" when it lets the files be.
    static std::string Refusal(const std::vector<plan::NamedFile> &inputs,
                               const std::vector<plan::NamedFile> &outputs) {
        // Only InputError becomes a result; an exception of another type leaves the helper and
        // fails the test.
        try {
            plan::RefuseSharedFiles(inputs, outputs);
            return "";
        } catch (const plan::InputError &e) {
            return e.what();
        }
    }
};

TEST_F(InputFiles, OpensAFileOrHandsBackStandardInput) {
    std::istringstream in("from standard input");
    std::ifstream file;
    // Addresses are compared because the caller's own stream must come back, not another one with
    // the same text.
    EXPECT_EQ(&plan::OpenInput("-", in, file), &in);
    std::string line;
    // Reads through the returned stream, which shows that the file was opened and stands at its
    // first line.
    std::getline(plan::OpenInput(Path("day.csv"), in, file), line);
    EXPECT_EQ(line, "interval,calls,aht_seconds");
    EXPECT_EQ(plan::InputName("-"), "<stdin>");
    EXPECT_EQ(plan::InputName("day.csv"), "day.csv");
}

TEST_F(InputFiles, AFolderOrAMissingFileIsNamedWithItsFault) {
    std::istringstream in;
    std::ifstream file;
    // The inner catch checks the text and rethrows, so the outer check still sees the exception.
    // This way the test fails on a wrong message and also when nothing is thrown.
    EXPECT_THROW(
        {
            try {
                plan::OpenInput(dir.string(), in, file);
            } catch (const plan::InputError &e) {
                EXPECT_EQ(e.what(), dir.string() + ": is a folder; expected a file");
                throw;
            }
        },
        plan::InputError);
    EXPECT_THROW(
        {
            try {
                plan::OpenInput(Path("missing.csv"), in, file);
            } catch (const plan::InputError &e) {
                EXPECT_EQ(e.what(), Path("missing.csv") + ": cannot open the file for reading");
                throw;
            }
        },
        plan::InputError);
}

TEST_F(InputFiles, AnOutputThatIsAnInputIsRefusedNamingBoth) {
    // The link gives day.csv a second name, so the second refusal below can come only from
    // comparing identities, not names.
    fs::create_symlink(Path("day.csv"), Path("link.csv"));
    EXPECT_EQ(Refusal({File("forecast", "day.csv")}, {File("plan (-o)", "day.csv")}),
              "day.csv: the plan (-o) would replace the forecast day.csv (the same file); name "
              "another output file");
    // The message leads with the name given for the output, link.csv, and not with the file that
    // the link points to.
    EXPECT_EQ(Refusal({File("requirement", "day.csv")}, {File("chart (--chart)", "link.csv")}),
              "link.csv: the chart (--chart) would replace the requirement day.csv (the same "
              "file); name another output file");
}

TEST_F(InputFiles, TwoOutputsOfOneFileAreRefusedEvenBeforeItExists) {
    // The second path goes through "sub", so the folder has to exist for "sub/../new.csv" to lead
    // back to new.csv. The output file itself is left uncreated.
    fs::create_directories(dir / "sub");
    EXPECT_EQ(Refusal({}, {File("roster (-o)", "new.csv"),
                           File("coverage (--coverage)", "sub/../new.csv")}),
              "sub/../new.csv: the roster (-o) and the coverage (--coverage) are the same file; "
              "name two different files");
}

TEST_F(InputFiles, DifferentFilesDevicesAndUnknownFilesPass) {
    fs::create_directories(dir / "sub");
    // An input that does not exist fails when it is opened, not here.
    EXPECT_EQ(Refusal({File("forecast", "missing.csv")}, {File("plan (-o)", "missing.csv")}), "");
    // The two outputs share the base name plan.csv but lie in different folders, so they must
    // count as different files.
    EXPECT_EQ(Refusal({File("forecast", "day.csv")},
                      {File("plan (-o)", "plan.csv"), File("chart (--chart)", "sub/plan.csv")}),
              "");
    // Two outputs may both go to the null device, although their name and identity are equal.
    const plan::NamedFile null{"plan (-o)", "/dev/null", plan::IdentityOfPath("/dev/null")};
    EXPECT_EQ(Refusal({}, {null, null}), "");
    // Files without an identity must not match each other. Two empty optionals compare equal in
    // C++, so a bare comparison of identities would refuse this case.
    const plan::NamedFile unknown{"plan (-o)", "x", std::nullopt};
    EXPECT_EQ(Refusal({unknown}, {unknown, unknown}), "");
}

// Both calls write to the same stream, and only the flag differs between them. The last check
// compares the whole text, so it also shows that the message appears once and that the first call
// added nothing.
TEST(SayWhenReadingTerminal, SpeaksOnlyToATerminal) {
    std::ostringstream err;
    plan::SayWhenReadingTerminal("korvan-roster", {false, 0, 1}, err, "requirement");
    EXPECT_EQ(err.str(), "");
    plan::SayWhenReadingTerminal("korvan-roster", {true, 0, 1}, err, "requirement");
    EXPECT_EQ(err.str(), "korvan-roster: reading the requirement from standard input; end it with "
                         "Ctrl-D (korvan-roster --help shows the options)\n");
}

} // namespace
