// SPDX-License-Identifier: MIT
// Files of a test's own folder: the folder made and removed, its paths, and small whole-file
// writes and reads.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct FolderFiles {
    std::filesystem::path dir;

    // Makes `dir` an empty folder of the running test's own in the system's temporary folder:
    // "<prefix>-<process id>-<test name>".
    void MakeFolder(const std::string &prefix) {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        dir = std::filesystem::temp_directory_path() /
              (prefix + "-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }

    // Removes the folder and what it holds.
    void RemoveFolder() const { std::filesystem::remove_all(dir); }

    std::string Path(const std::string &name) const { return (dir / name).string(); }

    void Write(const std::string &name, const std::string &text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    std::string Read(const std::string &name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
