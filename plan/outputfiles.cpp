// SPDX-License-Identifier: MIT
#include "plan/outputfiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

namespace plan {
namespace {

std::runtime_error WriteError(const std::string &path, int error) {
    return std::runtime_error("cannot write " + path + ": " + std::strerror(error));
}

} // namespace

OutputFiles::~OutputFiles() {
    for (const auto &s : staged_)
        if (!s.temporary.empty()) std::remove(s.temporary.c_str());
}

void OutputFiles::Stage(const std::string &path, const std::string &bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec); // follows links
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        if (fs::is_directory(status)) throw WriteError(path, EISDIR);
        staged_.push_back({path, {}, bytes});
        return;
    }
    // Renaming onto a link would replace the link; replace the file it points to instead.
    std::string target = path;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        const fs::path resolved = fs::canonical(path, ec);
        if (ec) throw std::runtime_error("cannot write " + path + ": " + ec.message());
        target = resolved.string();
    }
    // A fresh name created exclusively ("x"), so an existing file or link is never followed.
    std::random_device random;
    std::FILE *file = nullptr;
    std::string temporary;
    for (int attempt = 0; attempt < 16 && file == nullptr; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".tmp-%08x", static_cast<unsigned>(random()));
        temporary = target + suffix;
        file = std::fopen(temporary.c_str(), "wbx");
        if (file == nullptr && errno != EEXIST) break;
    }
    if (file == nullptr) throw WriteError(path, errno);
    staged_.push_back({target, temporary, {}});
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int error = errno;
    if (std::fclose(file) != 0 || !written) throw WriteError(path, written ? errno : error);
}

void OutputFiles::Commit() {
    for (auto it = staged_.begin(); it != staged_.end();) {
        if (it->temporary.empty()) {
            std::FILE *const file = std::fopen(it->target.c_str(), "wb");
            if (file == nullptr) throw WriteError(it->target, errno);
            const bool written =
                std::fwrite(it->bytes.data(), 1, it->bytes.size(), file) == it->bytes.size();
            const int error = errno;
            if (std::fclose(file) != 0 || !written)
                throw WriteError(it->target, written ? errno : error);
            it = staged_.erase(it);
            continue;
        }
        std::error_code ec;
        std::filesystem::rename(it->temporary, it->target, ec);
        if (ec) throw std::runtime_error("cannot write " + it->target + ": " + ec.message());
        it = staged_.erase(it);
    }
}

} // namespace plan
