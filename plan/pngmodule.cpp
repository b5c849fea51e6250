// SPDX-License-Identifier: MIT
#include "plan/pngmodule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace plan {

// The returned closure holds its own copy of folder and runs the whole lookup again for each
// chart; dlopen then hands back the module already loaded. On each failure here it returns false
// with the reason in error and leaves png alone.
PngRenderer PngModuleRenderer(const std::string &folder) {
    return [folder](const ChartDrawing &drawing, std::string &png, std::string &error) {
        namespace fs = std::filesystem;
        fs::path path = fs::path(folder) / kPngModuleName;
        // /proc/self/exe links to the running executable, so the result does not depend on the
        // working directory: a program in /opt/k/bin with folder ../lib loads from /opt/k/lib once
        // the path is normalized.
        if (path.is_relative()) {
            std::error_code ec;
            const fs::path program = fs::read_symlink("/proc/self/exe", ec);
            if (ec) {
                error = "the PNG module cannot be found: the program's own folder is unknown (" +
                        ec.message() + ")";
                return false;
            }
            path = (program.parent_path() / path).lexically_normal();
        }
        // Loaded once and never unloaded: Qt keeps state until the process ends.
        void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            // The loader's message names the file and the reason.
            const char *reason = dlerror();
            error = "cannot load the PNG module: " +
                    (reason != nullptr ? std::string(reason) : path.string());
            return false;
        }
        const auto entry = reinterpret_cast<PngModuleEntry>(dlsym(handle, kPngModuleEntry));
        if (entry == nullptr) {
            error = "the PNG module " + path.string() + " has no entry " + kPngModuleEntry;
            return false;
        }
        return entry(drawing, png, error);
    };
}

} // namespace plan
