// SPDX-License-Identifier: MIT
// Loading the PNG module: a module that is missing, or that lacks the entry, fails the chart
// with a message naming the file; a relative folder is taken from the program's own folder.
#include "plan/pngmodule.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct MissingCase {
    const char *name;
    std::string folder;
    std::string expectedPath;
};

// Rows print as their names, in test listings and failures.
void PrintTo(const MissingCase &row, std::ostream *out) {
    *out << row.name;
}

class MissingModule : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingModule, FailsNamingTheFile) {
    std::string png, error;
    EXPECT_FALSE(plan::PngModuleRenderer(GetParam().folder)(plan::ChartDrawing{}, png, error));
    EXPECT_EQ(error.rfind("cannot load the PNG module: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().expectedPath), std::string::npos) << error;
    EXPECT_TRUE(png.empty());
}

INSTANTIATE_TEST_SUITE_P(
    PngModuleRenderer, MissingModule,
    ::testing::Values(MissingCase{"AbsoluteFolder", "/no-such-korvan-folder",
                                  "/no-such-korvan-folder/libkorvan-plan-png.so"},
                      MissingCase{"RelativeToTheProgram", "../no-such-korvan-folder",
                                  (fs::read_symlink("/proc/self/exe").parent_path().parent_path() /
                                   "no-such-korvan-folder/libkorvan-plan-png.so")
                                      .string()}),
    [](const auto &info) { return std::string(info.param.name); });

// A library that loads but is not the module: the C library under the module's name.
TEST(PngModuleRenderer, ModuleWithoutEntryFails) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void *>(&std::fopen), &info), 0);
    const fs::path folder = fs::temp_directory_path() / "korvan-png-module-test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::create_symlink(info.dli_fname, folder / plan::kPngModuleName);
    std::string png, error;
    EXPECT_FALSE(plan::PngModuleRenderer(folder.string())(plan::ChartDrawing{}, png, error));
    EXPECT_EQ(error, "the PNG module " + (folder / plan::kPngModuleName).string() +
                         " has no entry korvan_plan_render_chart_png");
    fs::remove_all(folder);
}

} // namespace
