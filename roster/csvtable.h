// SPDX-License-Identifier: MIT
// A CSV file with a header row, read row by row with the planner's reader habits: commas, or
// semicolons with decimal commas; a byte-order mark, CRLF ends and blank lines; messages that
// name the file, line and column.
#pragma once

#include "plan/csvline.h"
#include "plan/inputerror.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roster {

// True when a and b are the same text but for the case of ASCII letters (no locale involved).
bool SameIgnoringCase(std::string_view a, std::string_view b);

class CsvTable {
public:
    // Reads the header row: the first line that is not blank. A delimiter of 0 takes it from
    // that line, which then needs at least `columns` cells to be read as separated by
    // semicolons. Throws plan::InputError for an empty file or a header of fewer than
    // `columns` cells; `expected` says what the header holds, for that message.
    CsvTable(std::istream &in, const std::string &source, char delimiter, std::size_t columns,
             const std::string &expected);

    // The 0-based index of the header cell named `name` (letters in any case); -1 if none.
    int Column(std::string_view name) const;
    const std::vector<plan::CsvCell> &header() const { return header_; }
    char delimiter() const { return delimiter_; }
    const std::string &source() const { return reader_.source(); }
    int line() const { return reader_.number(); }

    // Moves to the next row that is not blank; false at the end. Throws plan::InputError for a
    // quoting fault or a row with filled cells beyond the header's columns.
    bool Next();

    // The cell at a 0-based column of the current row; a blank cell at the line's end when the
    // row is shorter than the header.
    plan::CsvCell Cell(int column) const;

    plan::InputError Error(int column, const std::string &what) const {
        return reader_.Error(column, what);
    }

    // The number in a cell, with the file's decimal mark: a sign allowed, words such as "nan"
    // refused. Throws plan::InputError "expected <what>, found ..." for text that is none, and
    // for a number outside [low, high].
    double Number(const plan::CsvCell &cell, const std::string &what, double low,
                  double high) const;

    // Number, for a whole number; std::nullopt for a blank cell.
    std::optional<int> OptionalWhole(const plan::CsvCell &cell, const std::string &what, int low,
                                     int high) const;

private:
    plan::LineReader reader_;
    char delimiter_ = ',';
    std::vector<plan::CsvCell> header_;
    plan::CsvLine row_;
};

} // namespace roster
