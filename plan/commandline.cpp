// SPDX-License-Identifier: MIT
#include "plan/commandline.h"

#include "plan/chartfile.h"
#include "plan/csvline.h"
#include "plan/xlsxwrite.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

namespace plan {
namespace {

// A number option's value: a decimal number with a point, within `range`, and whole if asked.
double ReadNumber(const std::string &option, const std::string &value, const NumberRange &range,
                  const char *noun, bool whole = false) {
    double v = 0;
    if (!ParseDecimal(value, v, true) || !range.Contains(v) || (whole && v != std::floor(v)))
        throw UsageError(option + ": expected " + noun + " " + RangeText(range) + ", found \"" +
                         value + "\"");
    return v;
}

// A choice option's value: one of the row's words, each shown bare if a word and in quotes if a
// sign.
void CheckChoice(const OptionSpec &spec, const std::string &option, const std::string &value) {
    for (const char *choice : spec.choices)
        if (choice && value == choice) return;
    std::string expected;
    for (const char *choice : spec.choices) {
        if (!choice) break;
        if (!expected.empty()) expected += ", ";
        const bool word = std::isalpha(static_cast<unsigned char>(choice[0])) != 0;
        expected += word ? std::string(choice) : "\"" + std::string(choice) + "\"";
    }
    if (const auto last = expected.rfind(", "); last != std::string::npos)
        expected.replace(last, 2, " or ");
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
void ApplyOption(const ArgWord &word, Settings &s, Given &given) {
    const OptionSpec &o = kOptions[*word.option];
    const std::string &as = word.written; // the spelling used, for messages
    const std::string &value = word.value;
    const bool numeric = o.kind == ValueKind::Number || o.kind == ValueKind::Whole;
    const double number =
        numeric ? ReadNumber(as, value, o.range, o.noun, o.kind == ValueKind::Whole) : 0;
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
    case OptionId::ServiceLevelOf:
        s.plan.serviceLevelOf = value == "answered"  ? ServiceLevelOf::Answered
                                : value == "virtual" ? ServiceLevelOf::Virtual
                                                     : ServiceLevelOf::Offered;
        break;
    case OptionId::Lines:
        s.plan.lines = number;
        break;
    case OptionId::MaxBlocked:
        s.plan.maxBlockedPercent = number;
        break;
    case OptionId::Redial:
        s.plan.redialPercent = number;
        break;
    case OptionId::RedialBlocked:
        s.plan.redialBlocked = true;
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
    case OptionId::Sheet:
        if (value.empty()) throw UsageError(as + ": expected a sheet name, found \"\"");
        s.sheet = value;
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
        if (!ChartFormatOf(value))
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
    if (s.table && IsWorkbookName(s.outputPath))
        throw UsageError("--format table and -o " + s.outputPath +
                         ": a workbook holds the CSV's columns; choose one");
    if (s.profilePath == "-" && s.forecastPath == "-")
        throw UsageError("--shrinkage-profile -: standard input already holds the forecast");
}

} // namespace

Settings ParseArgs(const std::vector<std::string> &args) {
    std::vector<OptionName> names;
    for (const OptionSpec &o : kOptions)
        names.push_back({o.name, o.letter, o.kind != ValueKind::None});
    Settings s;
    Given given;
    const std::optional<std::string> fault =
        ReadArgs(args, names, Letters::Clustered, FaultyValue::Dropped, [&](const ArgWord &word) {
            if (word.option)
                ApplyOption(word, s, given);
            else
                ApplyForecastName(word.value, s, given);
        });
    if (s.info != Info::None) return s; // --help and --version win over every fault
    if (fault) throw UsageError(*fault);
    CheckCombination(s, given);
    if (given.serviceLevelAnswer) s.plan.answerSeconds = *given.serviceLevelAnswer;
    s.plan.goal = given.asa ? Goal::Asa : Goal::ServiceLevel;
    return s;
}

} // namespace plan
