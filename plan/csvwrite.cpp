// SPDX-License-Identifier: MIT
#include "plan/csvwrite.h"

namespace plan {

std::string CsvQuoted(std::string_view text) {
    if (text.find_first_of(",\"\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace plan
