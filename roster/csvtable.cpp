// SPDX-License-Identifier: MIT
#include "roster/csvtable.h"

#include "pagecalc/fieldtext.h"
#include "plan/safetext.h"

#include <algorithm>
#include <cmath>

namespace roster {
namespace {

// Reads a delimited text file one row at a time, with the header kept for looking up columns by
// name. The constructor must find the header first, since it settles the delimiter and the number
// of columns that every later row is checked against. After that a caller looks up its columns
// once, calls Next until it returns false, and passes cells of the current row to Number or
// OptionalWhole. All of these share one current row, which the following Next replaces, and their
// errors carry the reader's current line.
bool Blank(const std::string &line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

// For the limits in range messages, which show a decimal point even when the file uses decimal
// commas.
std::string Shown(double value) {
    return pagecalc::FieldText(value, 6, ".");
}

} // namespace

CsvTable::CsvTable(std::istream &in, const std::string &source, char delimiter, std::size_t columns,
                   const std::string &expected)
    : reader_(in, source)
    , delimiter_(delimiter) {
    while (reader_.Next()) {
        const std::string &line = reader_.line();
        if (Blank(line)) continue;
        // Decided once, on the first line that is not blank, and then kept for all rows; a later
        // row cannot switch it.
        if (delimiter_ == 0) delimiter_ = plan::DetectDelimiter(line, columns);
        plan::CsvLine csv;
        // A line of n bytes splits into at most n + 1 cells, when every byte is a delimiter, so
        // this bound leaves room for any header of up to kMaxLineBytes.
        if (!plan::SplitCsvLine(line, delimiter_, plan::kMaxLineBytes + 1, csv))
            throw reader_.Error(csv.faultColumn, csv.fault);
        // The error points one past the line's end, where the missing cell would have begun.
        if (csv.count < columns)
            throw reader_.Error(static_cast<int>(line.size()) + 1,
                                "missing column: expected a header row with " + expected +
                                    ", found " + std::to_string(csv.count) + " cells" +
                                    plan::MixedDelimiterNote(line, delimiter_, columns));
        header_ = std::move(csv.cells);
        return;
    }
    throw plan::InputError(source, 0, 0, "empty file: expected a header row with " + expected);
}

// Folds only A to Z, so accented letters have to match byte for byte. The sizes are compared first
// because std::equal reads as many characters from b as a has.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// When two header cells share a name, the leftmost one is used.
int CsvTable::Column(std::string_view name) const {
    for (std::size_t i = 0; i < header_.size(); ++i)
        if (SameIgnoringCase(header_[i].text, name)) return static_cast<int>(i);
    return -1;
}

// Rows shorter than the header pass, and Cell fills them up with blanks. Extra cells pass too as
// long as they are empty: under a two-column header "a,b,," is accepted and "a,b,,c" is refused.
bool CsvTable::Next() {
    while (reader_.Next()) {
        const std::string &line = reader_.line();
        if (Blank(line)) continue;
        if (!plan::SplitCsvLine(line, delimiter_, header_.size(), row_))
            throw reader_.Error(row_.faultColumn, row_.fault);
        // A cell past the header is most often a comma inside an unquoted cell ("Sat,Sun",
        // "12,5"), which would shift every cell after it.
        if (row_.lastFilled > header_.size())
            throw reader_.Error(
                row_.lastFilledColumn,
                "found " + std::to_string(row_.lastFilled) + " cells where the header row has " +
                    std::to_string(header_.size()) +
                    (delimiter_ == ','
                         ? "; in a file separated by commas a cell that holds a comma (a list "
                           "of days, a decimal comma) is quoted: \"Sat,Sun\""
                         : ""));
        return true;
    }
    return false;
}

// Accepts the -1 that Column returns for an absent name, so an optional column can be read without
// a check of its own: it looks like a blank cell in every row.
plan::CsvCell CsvTable::Cell(int column) const {
    if (column >= 0 && static_cast<std::size_t>(column) < row_.cells.size())
        return row_.cells[static_cast<std::size_t>(column)];
    return {{}, static_cast<int>(reader_.line().size()) + 1};
}

double CsvTable::Number(const plan::CsvCell &cell, const std::string &what, double low,
                        double high) const {
    double value = 0;
    if (!plan::ParseDecimal(cell.text, value, true, plan::DecimalMark(delimiter_)))
        throw Error(cell.column, "expected " + what + " as a number, found " +
                                     plan::QuotedCell(cell.text) +
                                     plan::DecimalMarkNote(cell.text, delimiter_));
    // Both limits are themselves allowed.
    if (value < low || value > high)
        throw Error(cell.column, "expected " + what + " from " + Shown(low) + " to " + Shown(high) +
                                     ", found " + plan::QuotedCell(cell.text));
    return value;
}

// Accepts a whole value written with decimals, so 7.0 gives 7 while 7.5 is refused. The range is
// checked before the conversion, and since low and high are ints the cast cannot overflow.
std::optional<int> CsvTable::OptionalWhole(const plan::CsvCell &cell, const std::string &what,
                                           int low, int high) const {
    if (cell.text.empty()) return std::nullopt;
    const double value = Number(cell, what, low, high);
    if (value != std::floor(value))
        throw Error(cell.column, "expected " + what + " as a whole number, found " +
                                     plan::QuotedCell(cell.text));
    return static_cast<int>(value);
}

} // namespace roster
