// SPDX-License-Identifier: MIT
// Cells of the commands' CSV files: quoted only where a reader needs it, and read back as they
// were written.
#include "plan/csvline.h"
#include "plan/csvwrite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes a cell, then splits it again with the same delimiter, so that writer and reader are held
// to one set of quoting rules. Each row fixes the exact written form as well, since a writer that
// quoted everything would also survive the round trip. The delimiter is part of the row because it
// decides which cells need quotes.
struct QuotedCase {
    const char *name;
    std::string text;
    std::string written;
    char delimiter = ',';
};

void PrintTo(const QuotedCase &row, std::ostream *out) {
    *out << row.name;
}

class CsvQuoted : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(CsvQuoted, IsReadBackAsItWas) {
    const QuotedCase &c = GetParam();
    const std::string written = plan::CsvQuoted(c.text, c.delimiter);
    EXPECT_EQ(written, c.written);
    plan::CsvLine line;
    // A second cell follows so that a badly closed quote shows: it would swallow "next" or be a
    // quoting fault.
    ASSERT_TRUE(plan::SplitCsvLine(written + c.delimiter + "next", c.delimiter, 2, line))
        << line.fault;
    ASSERT_EQ(line.count, 2u);
    EXPECT_EQ(line.cells[0].text, c.text);
    EXPECT_EQ(line.cells[1].text, "next");
}

// A lone quote is written as four: one opens, two stand for the quote itself, one closes.
INSTANTIATE_TEST_SUITE_P(
    Cells, CsvQuoted,
    ::testing::Values(QuotedCase{"PlainWord", "Early", "Early"}, QuotedCase{"Empty", "", ""},
                      QuotedCase{"SemicolonNeedsNoQuotes", "a;b", "a;b"},
                      QuotedCase{"Comma", "Early, weekend", "\"Early, weekend\""},
                      QuotedCase{"Quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
                      QuotedCase{"OnlyAQuote", "\"", "\"\"\"\""},
                      QuotedCase{"LineFeed", "two\nlines", "\"two\nlines\""},
                      QuotedCase{"CommaAndQuotes", "a,\"b\",c", "\"a,\"\"b\"\",c\""},
                      QuotedCase{"SemicolonInASemicolonLine", "a;b", "\"a;b\"", ';'},
                      QuotedCase{"CommaInASemicolonLine", "Früh, Wochenende", "Früh, Wochenende",
                                 ';'}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
