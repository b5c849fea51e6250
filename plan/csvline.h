// SPDX-License-Identifier: MIT
// Splitting one line of a comma-separated file, with the usual double-quote rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plan {

struct CsvCell {
    std::string text; // unquoted, surrounding blanks removed
    int column;       // 1-based character position where the cell starts, for messages
};

// Splits a line into cells. Returns false when a quoted cell is not closed on the line.
bool SplitCsvLine(std::string_view line, std::vector<CsvCell> &cells);

// Reads one line, dropping a trailing carriage return; false at end of input.
bool ReadLine(std::istream &in, std::string &line);

// Parses a whole decimal number (digits, optional point, optional exponent; sign only if
// allowed). Rejects words such as "nan" or "inf" and anything left over.
bool ParseDecimal(std::string_view text, double &value, bool allowSign);

} // namespace plan
