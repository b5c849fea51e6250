// SPDX-License-Identifier: MIT
// Reading the planner's input files: lines of bounded length, cells separated by commas or by
// semicolons with the usual double-quote rules, and decimal numbers with a point or a comma.
#pragma once

#include "plan/inputerror.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace plan {

// The longest line the readers take, in bytes. A file without line breaks (or /dev/zero)
// then ends in a message instead of filling the memory.
inline constexpr std::size_t kMaxLineBytes = 65536;

// Reads an input line by line: drops a UTF-8 byte-order mark at the start and the carriage
// return of a CRLF end, counts the lines, and throws InputError for a read error (with the
// system's reason), a line longer than kMaxLineBytes, or more lines than an int counts.
class LineReader {
public:
    LineReader(std::istream &in, std::string source);

    // Reads the next line; false at the end of the input.
    bool Next();

    const std::string &line() const { return line_; }
    int number() const { return number_; }
    const std::string &source() const { return source_; }

    // A fault at a column of the current line (0: the whole line).
    InputError Error(int column, const std::string &what) const {
        return InputError(source_, number_, column, what);
    }

private:
    std::streambuf *buffer_;
    std::string source_;
    std::string line_;
    int number_ = 0;
};

struct CsvCell {
    std::string text; // unquoted, surrounding blanks removed
    int column;       // 1-based character position where the cell starts, for messages
};

// One line split into cells: only the first cells are kept, the others are counted.
struct CsvLine {
    std::vector<CsvCell> cells; // the first `wanted` cells, or fewer if the line has fewer
    std::size_t count = 0;      // all cells of the line
    std::size_t lastFilled = 0; // 1-based number of the last cell that is not blank (0: none)
    int lastFilledColumn = 0;   // where that cell starts
    int faultColumn = 0;        // where a quoting fault was found
    const char *fault = "";     // what it is
};

// Splits a line at `delimiter` (',' or ';'), keeping the text of the first `wanted` cells.
// A cell may be quoted ("a ""b"", c"); returns false with the fault's column and text when a
// quoted cell is not closed on the line or text follows its closing quote ("08:00"x).
bool SplitCsvLine(std::string_view line, char delimiter, std::size_t wanted, CsvLine &out);

// The delimiter of a line that should hold `columns` cells: a tab when the line holds at least
// columns - 1 tabs outside quotes, else ';' when it holds as many semicolons, otherwise ','.
// Tabs and semicolons win because a file that uses them may write decimal commas.
char DetectDelimiter(std::string_view line, std::size_t columns);

// The decimal mark of numbers in a file with this delimiter: ',' with semicolons, else '.'.
inline char DecimalMark(char delimiter) {
    return delimiter == ';' ? ',' : '.';
}

// "commas", "semicolons" or "tabs", for messages.
const char *DelimiterName(char delimiter);

// For a line with fewer than `columns` cells: a note (starting "; ") when the other delimiter
// would give it enough, i.e. the file mixes the two; empty otherwise.
std::string MixedDelimiterNote(std::string_view line, char delimiter, std::size_t columns);

// Parses a whole decimal number: digits with at most one decimal mark ('.' or ','), an
// optional exponent, and a leading sign only if allowed. Rejects words such as "nan" or
// "inf", a second sign ("+-0"), the other decimal mark, and anything left over. -0 reads 0.
bool ParseDecimal(std::string_view text, double &value, bool allowSign, char decimalMark = '.');

// For a number that ParseDecimal refused: a note (starting "; ") when the text is a number
// with the decimal mark of the other delimiter, i.e. the file mixes the two; empty otherwise.
std::string DecimalMarkNote(std::string_view text, char delimiter);

} // namespace plan
