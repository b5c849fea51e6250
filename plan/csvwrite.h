// SPDX-License-Identifier: MIT
// Writing the commands' CSV files, which separate their columns by commas (or, for a plan
// written as its forecast was, by semicolons or tabs).
#pragma once

#include <string>
#include <string_view>

namespace plan {

// A cell as a line separated by `delimiter` writes it: as it is, or in double quotes (each quote
// in it doubled) when it holds the delimiter, a double quote or a line feed.
std::string CsvQuoted(std::string_view text, char delimiter = ',');

// Appends CsvQuoted(text, delimiter) to out without a copy of a cell that needs no quotes.
void AppendCsvQuoted(std::string &out, std::string_view text, char delimiter = ',');

} // namespace plan
