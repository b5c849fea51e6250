// SPDX-License-Identifier: MIT
// The options of korvan-plan: every option of the table reaches the settings in each of its
// spellings, and bad options, values and combinations are refused with their reasons.
#include "pagecalc/fieldtext.h"
#include "plan/cli.h"
#include "plan/commandline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A value the option accepts, by its kind: the middle of a number's range, the last choice.
std::vector<std::string> AcceptedValue(const plan::OptionSpec &option) {
    // The middle keeps clear of both ends, which some options exclude: --shrinkage refuses 100. It
    // is worked out for every kind, though only Number and Goal use it; a range of 0 to 100 gives
    // 50.
    const std::string middle =
        pagecalc::FieldText((option.range.low + option.range.high) / 2, 2, ".");
    switch (option.kind) {
    case plan::ValueKind::None:
        return {};
    case plan::ValueKind::Number:
        return {middle};
    case plan::ValueKind::Whole:
        // The floor keeps the value whole where the middle is not: a range of 1 to 60 has its
        // middle at 30.5 and gives 30.
        return {
            pagecalc::FieldText(std::floor((option.range.low + option.range.high) / 2), 0, ".")};
    case plan::ValueKind::Goal:
        // The range supplies only the part before the slash; the answer time after it is a fixed
        // 15, so 0 to 100 gives 50/15.
        return {middle + "/15"};
    case plan::ValueKind::Choice: {
        // The choices end at the first null pointer. At least one must stand before it, or
        // std::prev would step in front of the array.
        const auto last = std::find(option.choices.begin(), option.choices.end(), nullptr);
        return {*std::prev(last)};
    }
    case plan::ValueKind::File:
        return {"day.svg"};
    case plan::ValueKind::Text:
        return {"Monday"};
    }
    return {};
}

// An option listed in the table but not handled by the parser changes nothing: caught here.
TEST(OptionTable, EveryOptionReachesTheSettings) {
    for (const plan::OptionSpec &option : plan::kOptions) {
        std::vector<std::string> spellings = {option.name};
        // The braces build a string of two characters, the hyphen and the letter; parentheses
        // would pick the constructor that repeats one character a number of times. A letter of 0
        // marks an option without a short form.
        if (option.letter != 0) spellings.push_back(std::string{'-', option.letter});
        for (const std::string &spelling : spellings) {
            std::vector<std::string> args = {spelling};
            for (const std::string &value : AcceptedValue(option))
                args.push_back(value);
            SCOPED_TRACE(args.size() > 1 ? spelling + " " + args[1] : spelling);
            plan::Settings settings;
            // Each option is parsed with no other beside it, so a rule that one option needs
            // another cannot sit in ParseArgs without failing here; the lone --max-abandon below
            // is refused through RunPlanner. A throw ends the whole test, leaving the later
            // options untried.
            ASSERT_NO_THROW(settings = plan::ParseArgs(args));
            // The value tried must differ from the option's default, or the settings stay equal to
            // Settings{} and this fails. That binds the middle of a range and the last choice of a
            // list.
            EXPECT_NE(settings, plan::Settings{});
        }
    }
}

TEST(OptionTable, NamesAreUniqueAndListedInTheHelp) {
    std::set<std::string> names;
    std::set<char> letters;
    const std::string help = plan::PlannerHelp();
    for (const plan::OptionSpec &option : plan::kOptions) {
        EXPECT_TRUE(names.insert(option.name).second) << option.name;
        // Options without a letter all hold 0, so they are kept out of the set, where the second
        // of them would count as a duplicate.
        if (option.letter != 0) {
            EXPECT_TRUE(letters.insert(option.letter).second) << option.name;
        }
        const std::string entry =
            "  " + (option.letter != 0 ? std::string{'-', option.letter, ',', ' '} : "") +
            option.name;
        EXPECT_NE(help.find(entry), std::string::npos) << entry;
    }
}

// Every refusal of the command line: status 2, the reason, a pointer to --help, no plan.
struct BadOptionCase {
    // The name also becomes the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char *name;
    std::vector<std::string> args;
    // Any part of the message will do, since it is searched for within standard error.
    const char *says;
};

void PrintTo(const BadOptionCase &row, std::ostream *out) {
    *out << row.name;
}

class BadOption : public ::testing::TestWithParam<BadOptionCase> {};

TEST_P(BadOption, IsRefusedWithItsReason) {
    const BadOptionCase &c = GetParam();
    // A sound forecast of two half-hour rows waits on standard input, so the options are left as
    // the cause of the refusal. It has no patience column, which the --max-abandon case relies on,
    // and it occupies the stream that --shrinkage-profile - asks for.
    std::istringstream in("s,c,a\n08:00,100,180\n08:30,95,180\n");
    std::ostringstream out, err;
    EXPECT_EQ(plan::RunPlanner(c.args, in, out, err), plan::kExitBadInput);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("\nTry korvan-plan --help.\n"), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty()) << out.str();
}

// One text serves zero, negative, infinite, too large and unreadable values alike, so a change of
// wording or limit is made once here.
constexpr const char *kPatienceRangeText = "expected a number of seconds above 0 and at most 99999";
constexpr const char *kAbandonRangeText = "expected a number above 0 and below 100";

// Some cases differ only in how the value is given: a missing value and an empty one have separate
// messages, and -30 after --patience is read as its value, not as an unknown option. Limits are
// tried at or just past the edge, such as 100000 where 99999 is the most allowed.
INSTANTIATE_TEST_SUITE_P(
    Options, BadOption,
    ::testing::Values(
        BadOptionCase{"UnknownOption", {"--staff"}, "unknown option --staff"},
        BadOptionCase{"UnknownLetter", {"-x"}, "unknown option -x"},
        BadOptionCase{"MissingValue", {"--interval"}, "expected a value"},
        BadOptionCase{"EmptyOutput", {"-o", ""}, "-o: expected a value, found an empty one"},
        BadOptionCase{
            "EmptyOutputAfterEquals", {"--output="}, "--output: expected a value, found an"},
        BadOptionCase{"EmptyProfile",
                      {"--shrinkage-profile", ""},
                      "--shrinkage-profile: expected a value, found an empty one"},
        BadOptionCase{"EmptyChart", {"--chart="}, "--chart: expected a value, found an empty one"},
        BadOptionCase{"ValueForAnOptionWithout", {"--summary=yes"}, "--summary: takes no value"},
        BadOptionCase{"FractionalTakesNoValue", {"--fractional=yes"}, "takes no value"},
        BadOptionCase{"TwoForecasts", {"a.csv", "b.csv"}, "more than one forecast"},
        BadOptionCase{"ServiceLevelAboveHundred",
                      {"--sl", "120/20"},
                      "--sl: expected a number from 0 to 100"},
        BadOptionCase{"ServiceLevelNotANumber", {"--sl=high"}, "found \"high\""},
        BadOptionCase{"ServiceLevelAnswerTimeBeyondTheSecondsFields",
                      {"--sl", "80/100000"},
                      "--sl answer time: expected a number from 0 to 99999"},
        BadOptionCase{"NegativeAsa", {"--asa", "-1"}, "--asa: expected a number from 0"},
        BadOptionCase{"OccupancyZero", {"--max-occupancy", "0"}, "--max-occupancy"},
        BadOptionCase{"FullShrinkage", {"--shrinkage", "100"}, "up to but not including 100"},
        BadOptionCase{"FractionalInterval", {"--interval", "7.5"}, "whole minutes"},
        BadOptionCase{"UnknownFormat", {"--format", "xml"}, "expected csv or table"},
        BadOptionCase{"UnknownDelimiter", {"--delimiter", "tab"}, "--delimiter: expected \",\" or"},
        BadOptionCase{"ChartType", {"--chart", "day.pdf"}, "ending in .svg or .png"},
        BadOptionCase{"ZeroPatience", {"--patience", "0"}, kPatienceRangeText},
        BadOptionCase{"NegativePatience", {"--patience", "-30"}, kPatienceRangeText},
        BadOptionCase{"PatienceNotANumber", {"--patience", "2min"}, kPatienceRangeText},
        BadOptionCase{"PatienceInfinite", {"--patience=inf"}, kPatienceRangeText},
        BadOptionCase{
            "PatienceBeyondTheSecondsFields", {"--patience", "100000"}, kPatienceRangeText},
        BadOptionCase{"PatienceWithoutValue", {"--patience"}, "--patience: expected a value"},
        BadOptionCase{
            "AbandonCapZero", {"--patience", "60", "--max-abandon", "0"}, kAbandonRangeText},
        BadOptionCase{
            "AbandonCapHundred", {"--patience", "60", "--max-abandon", "100"}, kAbandonRangeText},
        BadOptionCase{
            "AbandonCapNegative", {"--patience", "60", "--max-abandon=-5"}, kAbandonRangeText},
        BadOptionCase{"AbandonCapNotANumber",
                      {"--patience", "60", "--max-abandon", "five"},
                      kAbandonRangeText},
        BadOptionCase{"AbandonCapWithoutPatience",
                      {"--max-abandon", "5"},
                      "--max-abandon: without --patience or a patience_seconds column"},
        BadOptionCase{"TwoGoals", {"--sl", "80/20", "--asa", "20"}, "choose one goal"},
        BadOptionCase{"TwoAnswerTimes", {"--sl", "80/20", "--answer-time", "15"}, "two different"},
        BadOptionCase{"TwoShrinkages",
                      {"--shrinkage", "20", "--shrinkage-profile", "x.csv"},
                      "--shrinkage and --shrinkage-profile: choose one"},
        BadOptionCase{"ProfileAndForecastBothOnStandardInput",
                      {"--shrinkage-profile", "-"},
                      "standard input already holds the forecast"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
