// SPDX-License-Identifier: MIT
// Files of a test's own folder: its path, and small whole-file writes and reads.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct FolderFiles {
    std::filesystem::path dir;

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
