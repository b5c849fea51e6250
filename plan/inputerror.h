// SPDX-License-Identifier: MIT
// The one error type of the planner's readers: where in which file, and what was expected.
#pragma once

#include "plan/safetext.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace plan {

// A fault in an input file. line and column count from 1; 0 means "the whole line/file".
// The message reads "day.csv, line 3, column 7: expected ..."; the file name in it is made
// safe to print (SafeText).
class InputError : public std::runtime_error {
public:
    InputError(std::string file, int line, int column, const std::string &what)
        : std::runtime_error(Compose(file, line, column, what))
        , file_(std::move(file))
        , line_(line)
        , column_(column) {}

    const std::string &file() const noexcept { return file_; }
    int line() const noexcept { return line_; }
    int column() const noexcept { return column_; }

private:
    static std::string Compose(const std::string &file, int line, int column,
                               const std::string &what) {
        std::string where = SafeText(file);
        if (line > 0) where += ", line " + std::to_string(line);
        if (column > 0) where += ", column " + std::to_string(column);
        return where + ": " + what;
    }

    std::string file_;
    int line_;
    int column_;
};

} // namespace plan
