// SPDX-License-Identifier: MIT
#include "plan/commandline.h"

#include "plan/csvline.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

namespace plan {
namespace {

// One argument taken apart: an option with the spelling used and its value, or (no option) a
// forecast file name in `value`.
struct Word {
    const OptionSpec *option = nullptr;
    std::string written;
    std::string value;
};

// Takes the arguments apart as GNU getopt_long does: options and file names in any order, "--"
// ends the options, "-" names standard input. The first fault is kept in `fault` and the rest
// still taken apart, so that a --help or --version after it still wins.
std::vector<Word> SplitArgs(const std::vector<std::string> &args,
                            std::optional<std::string> &fault) {
    const auto note = [&fault](std::string message) {
        if (!fault) fault = std::move(message);
    };
    std::vector<Word> words;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            words.push_back({nullptr, arg, arg});
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const auto take = [&](const OptionSpec &spec, const std::string &written,
                              const std::optional<std::string> &attached) {
            Word word{&spec, written, {}};
            if (spec.kind == ValueKind::None) {
                if (attached)
                    return note(written + ": takes no value, found \"" + *attached + "\"");
            } else if (attached) {
                word.value = *attached;
            } else if (i + 1 < args.size()) {
                word.value = args[++i];
            } else {
                return note(written + ": expected a value after it");
            }
            if (spec.kind != ValueKind::None && word.value.empty())
                return note(written + ": expected a value, found an empty one");
            words.push_back(std::move(word));
        };
        if (arg[1] == '-') {
            const auto equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            const auto *spec = std::find_if(std::begin(kOptions), std::end(kOptions),
                                            [&](const OptionSpec &o) { return name == o.name; });
            if (spec == std::end(kOptions)) {
                note("unknown option " + name);
                continue;
            }
            take(*spec, name,
                 equals == std::string::npos ? std::nullopt
                                             : std::optional(arg.substr(equals + 1)));
            continue;
        }
        // One or more letters: -h, -oFILE, -ho FILE.
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const std::string written = {'-', arg[k]};
            const auto *spec =
                std::find_if(std::begin(kOptions), std::end(kOptions),
                             [&](const OptionSpec &o) { return arg[k] == o.letter; });
            if (spec == std::end(kOptions)) {
                note("unknown option " + written);
                break;
            }
            if (spec->kind != ValueKind::None) {
                take(*spec, written,
                     k + 1 < arg.size() ? std::optional(arg.substr(k + 1)) : std::nullopt);
                break;
            }
            take(*spec, written, std::nullopt);
        }
    }
    return words;
}

// A number option's value: a decimal number with a point, within `range`.
double ReadNumber(const std::string &option, const std::string &value, const NumberRange &range,
                  const char *noun) {
    double v = 0;
    if (!ParseDecimal(value, v, true) || !range.Contains(v))
        throw UsageError(option + ": expected " + noun + " " + RangeText(range) + ", found \"" +
                         value + "\"");
    return v;
}

// A choice option's value: one of the row's words, each shown bare if a word and in quotes if a
// sign.
void CheckChoice(const OptionSpec &spec, const std::string &option, const std::string &value) {
    if (std::find(spec.choices.begin(), spec.choices.end(), std::string_view(value)) !=
        spec.choices.end())
        return;
    std::string expected;
    for (const char *choice : spec.choices) {
        if (!expected.empty()) expected += " or ";
        const bool word = std::isalpha(static_cast<unsigned char>(choice[0])) != 0;
        expected += word ? std::string(choice) : "\"" + std::string(choice) + "\"";
    }
    throw UsageError(option + ": expected " + expected + ", found \"" + value + "\"");
}

// Options given, for the checks of how they combine.
struct Given {
    bool serviceLevel = false;
    bool asa = false;
    bool answerTime = false;
    bool shrinkage = false;
    bool forecast = false;
    std::optional<double> serviceLevelAnswer; // the T of --sl P/T
};

// Applies one option, its value read as its kind says, to the settings. Throws UsageError for a
// bad value.
void ApplyOption(const Word &word, Settings &s, Given &given) {
    const OptionSpec &o = *word.option;
    const std::string &as = word.written; // the spelling used, for messages
    const std::string &value = word.value;
    const double number = o.kind == ValueKind::Number ? ReadNumber(as, value, o.range, o.noun) : 0;
    if (o.kind == ValueKind::Choice) CheckChoice(o, as, value);
    switch (o.id) {
    case OptionId::Help:
    case OptionId::Version:
        if (s.info == Info::None) s.info = o.id == OptionId::Help ? Info::Help : Info::Version;
        break;
    case OptionId::ServiceLevel: {
        const auto slash = value.find('/');
        s.plan.serviceLevelPercent = ReadNumber(as, value.substr(0, slash), o.range, o.noun);
        if (slash != std::string::npos)
            given.serviceLevelAnswer =
                ReadNumber(as + " answer time", value.substr(slash + 1), kSecondsRange, o.noun);
        given.serviceLevel = true;
        break;
    }
    case OptionId::Asa:
        s.plan.asaSeconds = number;
        given.asa = true;
        break;
    case OptionId::AnswerTime:
        s.plan.answerSeconds = number;
        given.answerTime = true;
        break;
    case OptionId::MaxOccupancy:
        s.plan.maxOccupancyPercent = number;
        break;
    case OptionId::MaxAbandon:
        s.plan.maxAbandonPercent = number;
        break;
    case OptionId::Patience:
        s.plan.patienceSeconds = number;
        break;
    case OptionId::Fractional:
        s.plan.fractional = true;
        break;
    case OptionId::Interval:
        if (number != std::floor(number))
            throw UsageError(as + ": expected whole minutes, found \"" + value + "\"");
        s.intervalMinutes = static_cast<std::int32_t>(number);
        break;
    case OptionId::Delimiter:
        s.delimiter = value[0];
        break;
    case OptionId::Shrinkage:
        s.plan.shrinkagePercent = number;
        given.shrinkage = true;
        break;
    case OptionId::ShrinkageProfile:
        s.profilePath = value;
        break;
    case OptionId::Output:
        s.outputPath = value;
        break;
    case OptionId::Format:
        s.table = value == "table";
        break;
    case OptionId::Summary:
        s.summary = true;
        break;
    case OptionId::Chart:
        if (!EndsWith(value, ".svg") && !EndsWith(value, ".png"))
            throw UsageError(as + ": expected a file name ending in .svg or .png, found \"" +
                             value + "\"");
        s.chartPath = value;
        break;
    }
}

// A forecast file named on the command line: one at most, and not an empty name.
void ApplyForecastName(const std::string &name, Settings &s, Given &given) {
    if (given.forecast) throw UsageError("more than one forecast file: " + name);
    if (name.empty()) throw UsageError("expected a forecast file name, found \"\"");
    s.forecastPath = name;
    given.forecast = true;
}

// Options that each are fine but contradict each other.
void CheckCombination(const Settings &s, const Given &given) {
    if (given.serviceLevel && given.asa) throw UsageError("--sl and --asa: choose one goal");
    if (given.shrinkage && !s.profilePath.empty())
        throw UsageError("--shrinkage and --shrinkage-profile: choose one");
    if (given.serviceLevel && given.serviceLevelAnswer && given.answerTime &&
        *given.serviceLevelAnswer != s.plan.answerSeconds)
        throw UsageError("--sl and --answer-time give two different answer times");
    if (s.profilePath == "-" && s.forecastPath == "-")
        throw UsageError("--shrinkage-profile -: standard input already holds the forecast");
}

} // namespace

bool EndsWith(const std::string &text, const std::string &tail) {
    if (text.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - tail.size() + i])) !=
            tail[i])
            return false;
    return true;
}

Settings ParseArgs(const std::vector<std::string> &args) {
    Settings s;
    std::optional<std::string> fault;
    Given given;
    for (const Word &word : SplitArgs(args, fault)) {
        try {
            if (word.option == nullptr)
                ApplyForecastName(word.value, s, given);
            else
                ApplyOption(word, s, given);
        } catch (const UsageError &e) {
            if (!fault) fault = e.what();
        }
    }
    if (s.info != Info::None) return s; // --help and --version win over every fault
    if (fault) throw UsageError(*fault);
    CheckCombination(s, given);
    if (given.serviceLevelAnswer) s.plan.answerSeconds = *given.serviceLevelAnswer;
    s.plan.goal = given.asa ? Goal::Asa : Goal::ServiceLevel;
    return s;
}

} // namespace plan
