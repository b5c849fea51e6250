// SPDX-License-Identifier: MIT
// Writing the commands' CSV files, which separate their columns by commas.
#pragma once

#include <string>
#include <string_view>

namespace plan {

// A cell as a comma-separated line writes it: as it is, or in double quotes (each quote in it
// doubled) when it holds a comma, a double quote or a line feed.
std::string CsvQuoted(std::string_view text);

} // namespace plan
