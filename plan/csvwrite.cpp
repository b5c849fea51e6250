// SPDX-License-Identifier: MIT
#include "plan/csvwrite.h"

namespace plan {

// Writes one CSV cell, with quotes only where the text needs them; CsvQuoted runs AppendCsvQuoted
// on an empty string.
void AppendCsvQuoted(std::string &out, std::string_view text, char delimiter) {
    // The NUL ends the set for find_first_of, so the delimiter itself cannot be NUL.
    const char special[] = {delimiter, '"', '\n', '\0'};
    if (text.find_first_of(special) == std::string_view::npos) {
        out.append(text);
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string CsvQuoted(std::string_view text, char delimiter) {
    std::string out;
    AppendCsvQuoted(out, text, delimiter);
    return out;
}

} // namespace plan
