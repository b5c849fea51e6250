// SPDX-License-Identifier: MIT
// The command lines of korvan's commands taken apart as GNU getopt_long does, before each
// command reads the values by its own table of options; and how --help lists an option.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plan {

// A bad option or option value; reported with a pointer to --help.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An option as the command line spells it.
struct OptionName {
    std::string_view name; // the long form, "--output"
    char letter;           // the one-letter form, 0 for none
    bool takesValue;       // false for a switch
};

// How an argument of one-letter options is read.
enum class Letters {
    Clustered, // -ho FILE: switches may share the argument; the first letter that takes a value
               // takes the rest of it, or else the next argument; an unknown letter ends it
    Single,    // -oFILE: one letter, and whatever follows it is its value
};

// What becomes of an option whose value is at fault: a switch given one (--help=x) or an empty
// value (--output=). The fault is kept either way.
enum class FaultyValue {
    Dropped, // the option is left out, so --help=x is only a fault
    Kept,    // the option still counts, so --help=x shows the help
};

// One argument taken apart: an option in the spelling used and its value, or an operand.
struct ArgWord {
    std::optional<std::size_t> option; // index of the option in the names; none: an operand
    std::string written;               // the option as written ("-o", "--output")
    std::string value;                 // the option's value, or the operand
};

// Reads the arguments (without the program's name): options and operands in any order, a value
// as the next argument, after '=' or glued to its letter; "--" ends the options; "-" alone is
// an operand (standard input). Every word is taken apart first, then handed in order to
// `apply`, which reads the value by the command's own table and throws UsageError for a bad
// one. Returns the first fault, of the taking apart before any of `apply`; the rest are still
// applied, so that a --help or --version after a fault still counts.
std::optional<std::string> ReadArgs(const std::vector<std::string> &args,
                                    std::span<const OptionName> names, Letters letters,
                                    FaultyValue faulty,
                                    const std::function<void(const ArgWord &)> &apply);

// An option's entry in --help: "  -o, --output FILE" with the help's first line from column 28
// on, each further line (lines are joined by '\n') indented to it, a line break after each.
std::string OptionHelpEntry(char letter, std::string_view name, std::string_view valueName,
                            std::string_view lines);

} // namespace plan
