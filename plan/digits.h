// SPDX-License-Identifier: MIT
// Fixed-width digit fields of starts and times, read in place.
#pragma once

#include <cctype>
#include <cstddef>
#include <string_view>

namespace plan {

// Reads exactly `count` digits at pos into value and moves pos past them; false (pos and value
// unspecified) when fewer are there.
inline bool Digits(std::string_view text, std::size_t &pos, int count, int &value) {
    if (pos + static_cast<std::size_t>(count) > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + static_cast<std::size_t>(i)];
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(count);
    return true;
}

} // namespace plan
