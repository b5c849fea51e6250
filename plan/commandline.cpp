// SPDX-License-Identifier: MIT
#include "plan/commandline.h"

#include "plan/chartfile.h"
#include "plan/csvline.h"
#include "plan/xlsxwrite.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace plan {
namespace {

// True when the user's locale writes decimal commas (de_DE, fr_FR...).
bool LocaleWritesDecimalComma() {
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point() == ',';
    } catch (const std::runtime_error &) {
        return false; // a locale the C library does not have: the point
    }
}

// A value written with a decimal comma ("22,5") where nothing else can be meant: the comma is
// the only mark, and it is followed by other than three digits, or the user's locale writes
// decimal commas, or the comma read as a thousands separator would leave the range.
bool ReadDecimalComma(std::string_view value, const NumberRange &range, double &v) {
    const auto comma = value.find(',');
    if (comma == std::string_view::npos || value.find_first_of(".", 0) != std::string_view::npos ||
        value.find(',', comma + 1) != std::string_view::npos || !ParseDecimal(value, v, true, ','))
        return false;
    if (value.size() - comma - 1 != 3 || LocaleWritesDecimalComma()) return true;
    std::string grouped(value);
    grouped.erase(comma, 1);
    double thousands = 0;
    return !ParseDecimal(grouped, thousands, true) || !range.Contains(thousands);
}

// A number option's value: a decimal number with a point (or a comma that leaves no doubt),
// within `range`, and whole if asked.
double ReadNumber(const std::string &option, const std::string &value, const NumberRange &range,
                  const char *noun, bool whole = false) {
    double v = 0;
    const bool read = ParseDecimal(value, v, true) || ReadDecimalComma(value, range, v);
    if (!read || !range.Contains(v) || (whole && v != std::floor(v)))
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

// A service level below 1 percent is most often a fraction written for a percentage
// (--sl 0.8/20 for 80 percent): refused, with the percentage it likely meant.
void CheckServiceLevelPercent(const std::string &option, double percent, const std::string &value,
                              std::size_t slash) {
    if (percent >= 1) return;
    std::string what =
        option + ": expected the service level in percent, from 1 to 100, found \"" + value + "\"";
    if (percent > 0) {
        char meant[32];
        const double shifted = std::round(percent * 100 * 1e6) / 1e6;
        const auto end = std::to_chars(meant, meant + sizeof meant, shifted).ptr;
        const std::string rest = slash == std::string::npos ? "" : value.substr(slash);
        what += "; did you mean " + option + " " + std::string(meant, end) + rest + "?";
    }
    throw UsageError(what);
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
    case OptionId::NoHeader:
        s.noHeader = true;
        break;
    case OptionId::DateOrder:
        s.dateOrder = value == "mdy" ? DateOrder::MonthDay : DateOrder::DayMonth;
        break;
    case OptionId::MinAgents:
        s.plan.minAgents = number;
        break;
    case OptionId::ServiceLevel: {
        const auto slash = value.find('/');
        s.plan.serviceLevelPercent = ReadNumber(as, value.substr(0, slash), o.range, o.noun);
        if (slash != std::string::npos)
            given.serviceLevelAnswer =
                ReadNumber(as + " answer time", value.substr(slash + 1), kSecondsRange, o.noun);
        CheckServiceLevelPercent(as, s.plan.serviceLevelPercent, value, slash);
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
    case OptionId::OutputDelimiter:
        s.outputDelimiter = value == "tab" ? '\t' : value[0];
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
    if (s.table && s.outputDelimiter)
        throw UsageError("--output-delimiter and --format table: a table has no delimiter");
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
