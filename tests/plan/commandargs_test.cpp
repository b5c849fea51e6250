// SPDX-License-Identifier: MIT
// The command line as both commands take it apart: values next, after '=' or glued to a
// letter, clustered or single letters, a value at fault dropped or kept, the first fault kept
// while every word is still applied; and an option's entry in --help.
#include "plan/commandargs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plan::FaultyValue;
using plan::Letters;

// A small table: two options with values, two switches.
const std::vector<plan::OptionName> kNames = {
    {"--output", 'o', true},
    {"--sl", 0, true},
    {"--help", 'h', false},
    {"--summary", 's', false},
};

// The words as applied, one after another: "-o=a.csv" for an option with its value, "-h" for
// a switch, "[x]" for an operand.
std::string Applied(const std::vector<std::string> &args, Letters letters, FaultyValue faulty,
                    std::optional<std::string> &fault) {
    std::string words;
    fault = plan::ReadArgs(args, kNames, letters, faulty, [&](const plan::ArgWord &word) {
        if (!words.empty()) words += ' ';
        if (!word.option)
            words += "[" + word.value + "]";
        else
            words += word.written + (kNames[*word.option].takesValue ? "=" + word.value : "");
    });
    return words;
}

struct ArgsCase {
    const char *name;
    Letters letters;
    FaultyValue faulty;
    std::vector<std::string> args;
    const char *words;
    const char *fault; // "" for none
};

void PrintTo(const ArgsCase &row, std::ostream *out) {
    *out << row.name;
}

class ReadArgs : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(ReadArgs, TakesTheWordsApartAndKeepsTheFirstFault) {
    const ArgsCase &c = GetParam();
    std::optional<std::string> fault;
    EXPECT_EQ(Applied(c.args, c.letters, c.faulty, fault), c.words);
    EXPECT_EQ(fault.value_or(""), c.fault);
}

constexpr Letters kClustered = Letters::Clustered;
constexpr Letters kSingle = Letters::Single;
constexpr FaultyValue kDropped = FaultyValue::Dropped;
constexpr FaultyValue kKept = FaultyValue::Kept;

INSTANTIATE_TEST_SUITE_P(
    Spellings, ReadArgs,
    ::testing::Values(
        ArgsCase{"ValueNextOrAfterEquals",
                 kClustered,
                 kDropped,
                 {"--output", "a.csv", "--sl=90/15", "day.csv"},
                 "--output=a.csv --sl=90/15 [day.csv]",
                 ""},
        ArgsCase{"ValueGluedToItsLetter", kSingle, kKept, {"-oa.csv"}, "-o=a.csv", ""},
        ArgsCase{"EqualsInAValueStaysInIt",
                 kClustered,
                 kDropped,
                 {"--output=a=b.csv"},
                 "--output=a=b.csv",
                 ""},
        ArgsCase{"DoubleDashEndsTheOptions",
                 kClustered,
                 kDropped,
                 {"-h", "--", "-h", "--sl"},
                 "-h [-h] [--sl]",
                 ""},
        ArgsCase{"DashAloneIsAnOperand", kSingle, kKept, {"-", "-o", "-"}, "[-] -o=-", ""},
        ArgsCase{
            "ValueMayStartWithADash", kClustered, kDropped, {"--output", "-h"}, "--output=-h", ""},
        // Clustered letters: switches share an argument, a value takes the rest of it.
        ArgsCase{"ClusteredSwitchesThenAValue",
                 kClustered,
                 kDropped,
                 {"-shoa.csv"},
                 "-s -h -o=a.csv",
                 ""},
        ArgsCase{"ClusteredValueFromTheNextArgument",
                 kClustered,
                 kDropped,
                 {"-ho", "a.csv"},
                 "-h -o=a.csv",
                 ""},
        ArgsCase{"UnknownLetterEndsTheCluster",
                 kClustered,
                 kDropped,
                 {"-hxs"},
                 "-h",
                 "unknown option -x"},
        // Single letters: whatever follows the letter is its value.
        ArgsCase{"SingleSwitchGivenTheRestIsKept",
                 kSingle,
                 kKept,
                 {"-hs"},
                 "-h",
                 "-h: takes no value, found \"s\""},
        ArgsCase{"SingleUnknownLetter",
                 kSingle,
                 kKept,
                 {"-xh", "day.csv"},
                 "[day.csv]",
                 "unknown option -x"},
        // A value at fault: dropped for one command, kept (so --help still counts) for the other.
        ArgsCase{"SwitchWithAValueDropped",
                 kClustered,
                 kDropped,
                 {"--help=x"},
                 "",
                 "--help: takes no value, found \"x\""},
        ArgsCase{"SwitchWithAValueKept",
                 kSingle,
                 kKept,
                 {"--help=x"},
                 "--help",
                 "--help: takes no value, found \"x\""},
        ArgsCase{"EmptyValueDropped",
                 kClustered,
                 kDropped,
                 {"--output=", "-h"},
                 "-h",
                 "--output: expected a value, found an empty one"},
        ArgsCase{"EmptyValueKept",
                 kSingle,
                 kKept,
                 {"--output", ""},
                 "--output=",
                 "--output: expected a value, found an empty one"},
        ArgsCase{"MissingValueIsNeverApplied",
                 kSingle,
                 kKept,
                 {"day.csv", "--sl"},
                 "[day.csv]",
                 "--sl: expected a value after it"},
        ArgsCase{"UnknownLongOptionWithAValue",
                 kClustered,
                 kDropped,
                 {"--nope=3", "-h"},
                 "-h",
                 "unknown option --nope"},
        ArgsCase{"FirstFaultIsKept",
                 kSingle,
                 kKept,
                 {"--nope", "--zap", "--sl"},
                 "",
                 "unknown option --nope"}),
    [](const auto &info) { return std::string(info.param.name); });

// The command's own faults, thrown while applying, come after those of taking the words apart,
// and every word is applied all the same, so that a --help at the end still counts.
TEST(ReadArgsApply, FaultsOfTakingApartComeFirstAndEveryWordIsApplied) {
    std::vector<std::string> applied;
    const auto apply = [&](const plan::ArgWord &word) {
        applied.push_back(word.written);
        if (!word.option) throw plan::UsageError("bad operand " + word.value);
    };
    EXPECT_EQ(plan::ReadArgs({"x", "--nope", "-h"}, kNames, kClustered, kDropped, apply),
              "unknown option --nope");
    EXPECT_EQ(applied, (std::vector<std::string>{"x", "-h"}));
    EXPECT_EQ(plan::ReadArgs({"x", "y"}, kNames, kSingle, kKept, apply), "bad operand x");
    EXPECT_EQ(plan::ReadArgs({"-h", "--sl", "1"}, kNames, kSingle, kKept, apply), std::nullopt);
}

struct HelpCase {
    const char *name;
    char letter;
    const char *option;
    const char *value;
    const char *lines;
    const char *entry;
};

void PrintTo(const HelpCase &row, std::ostream *out) {
    *out << row.name;
}

class OptionHelpEntry : public ::testing::TestWithParam<HelpCase> {};

// Both commands list their options with the help from column 28, further lines under it.
TEST_P(OptionHelpEntry, StartsTheHelpInOneColumn) {
    const HelpCase &c = GetParam();
    EXPECT_EQ(plan::OptionHelpEntry(c.letter, c.option, c.value, c.lines), c.entry);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, OptionHelpEntry,
    ::testing::Values(HelpCase{"LetterAndValue", 'o', "--output", "FILE",
                               "write it.\nExample: -o a.csv",
                               "  -o, --output FILE        write it.\n"
                               "                           Example: -o a.csv\n"},
                      HelpCase{"Switch", 0, "--summary", "", "totals too.",
                               "  --summary                totals too.\n"},
                      HelpCase{"NameThatFillsTheColumn", 0, "--shrinkage-profile", "FILE", "a\nb",
                               "  --shrinkage-profile FILE a\n"
                               "                           b\n"},
                      HelpCase{"NamePastTheColumn", 0, "--a-very-long-option-name", "VALUE", "a",
                               "  --a-very-long-option-name VALUE a\n"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
