// SPDX-License-Identifier: MIT
#include "plan/commandargs.h"

#include <algorithm>

namespace plan {
namespace {

// Where an option's help starts, counted from the two spaces that open the entry.
constexpr std::size_t kHelpColumn = 27;

// Searches by letter when one is given, otherwise by the full written name, and returns the index
// into names. An option without a letter has 0 there, which no letter search can match.
std::optional<std::size_t> FindOption(std::span<const OptionName> names, const std::string &written,
                                      char letter) {
    const auto name = std::find_if(names.begin(), names.end(), [&](const OptionName &o) {
        return letter != 0 ? o.letter == letter : written == o.name;
    });
    if (name == names.end()) return std::nullopt;
    return static_cast<std::size_t>(name - names.begin());
}

// Takes the arguments apart. The first fault is kept in `fault` and the rest still taken
// apart.
std::vector<ArgWord> SplitArgs(const std::vector<std::string> &args,
                               std::span<const OptionName> names, Letters letters,
                               FaultyValue faulty, std::optional<std::string> &fault) {
    const auto note = [&fault](std::string message) {
        if (!fault) fault = std::move(message);
    };
    std::vector<ArgWord> words;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // A lone "-" is too short to be an option, so it passes as a plain word, as does
        // everything after "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            words.push_back({std::nullopt, arg, arg});
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Adds one option with its value, taken from the attached text if there is any, else from
        // the next argument.
        const auto take = [&](std::size_t option, const std::string &written,
                              const std::optional<std::string> &attached) {
            const bool takesValue = names[option].takesValue;
            ArgWord word{option, written, {}};
            bool faultyValue = false;
            if (!takesValue) {
                if (attached) {
                    note(written + ": takes no value, found \"" + *attached + "\"");
                    faultyValue = true;
                }
            } else if (attached) {
                word.value = *attached;
            } else if (i + 1 < args.size()) {
                // Moves the outer loop past the argument it uses. That argument is taken even if
                // it starts with a dash, so "-" can be a value.
                word.value = args[++i];
            } else {
                // Leaves without adding a word, even when faulty values are to be kept, since
                // there is no value to keep.
                return note(written + ": expected a value after it");
            }
            if (takesValue && word.value.empty()) {
                note(written + ": expected a value, found an empty one");
                faultyValue = true;
            }
            if (!faultyValue || faulty == FaultyValue::Kept) words.push_back(std::move(word));
        };
        if (arg[1] == '-') {
            // Only the first "=" splits, so "--name=a=b" gives the value "a=b". Without one,
            // substr up to npos keeps the whole argument as the name.
            const auto equals = arg.find('=');
            const std::string written = arg.substr(0, equals);
            const auto option = FindOption(names, written, 0);
            if (!option) {
                note("unknown option " + written);
                continue;
            }
            take(*option, written,
                 equals == std::string::npos ? std::nullopt
                                             : std::optional(arg.substr(equals + 1)));
            continue;
        }
        // Walks a group of letters: with a flag x and an option o that takes a value, "-xofile"
        // gives x and then o with "file". Under Letters::Single the first letter takes the rest as
        // attached text, which a flag then reports as a fault.
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const std::string written = {'-', arg[k]};
            const auto option = FindOption(names, {}, arg[k]);
            if (!option) {
                note("unknown option " + written);
                break;
            }
            if (names[*option].takesValue || letters == Letters::Single) {
                take(*option, written,
                     k + 1 < arg.size() ? std::optional(arg.substr(k + 1)) : std::nullopt);
                break;
            }
            take(*option, written, std::nullopt);
        }
    }
    return words;
}

} // namespace

// All arguments are split before the first word is applied, so a splitting fault is returned even
// if apply refuses an earlier word. Words after a fault are still applied, and exceptions other
// than UsageError pass through to the caller.
std::optional<std::string> ReadArgs(const std::vector<std::string> &args,
                                    std::span<const OptionName> names, Letters letters,
                                    FaultyValue faulty,
                                    const std::function<void(const ArgWord &)> &apply) {
    std::optional<std::string> fault;
    for (const ArgWord &word : SplitArgs(args, names, letters, faulty, fault)) {
        try {
            apply(word);
        } catch (const UsageError &e) {
            if (!fault) fault = e.what();
        }
    }
    return fault;
}

std::string OptionHelpEntry(char letter, std::string_view name, std::string_view valueName,
                            std::string_view lines) {
    std::string entry = "  ";
    if (letter != 0) entry += std::string{'-', letter} + ", ";
    entry += name;
    if (!valueName.empty()) entry += std::string(" ") + std::string(valueName);
    // Pads to the help column but always leaves at least one space: an entry of 8 characters grows
    // to 27, one of 30 to 31, and its help then starts further right.
    entry.resize(std::max(entry.size() + 1, kHelpColumn), ' ');
    const std::string indent(kHelpColumn, ' ');
    for (std::size_t start = 0; start < lines.size();) {
        // find gives npos on the last line, which min turns into the end of the text. A trailing
        // newline adds no blank line, because start then equals the size and the loop stops.
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        if (start > 0) entry += indent;
        entry.append(lines, start, end - start);
        entry += '\n';
        start = end + 1;
    }
    return entry;
}

} // namespace plan
