// SPDX-License-Identifier: MIT
// Input text quoted in messages: safe to print on a terminal and short enough to read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plan {

// The longest cell a message quotes, in characters; the rest is cut.
inline constexpr std::size_t kQuotedChars = 40;

// text with every character that could steer a terminal or reorder the line shown as an
// escape: C0 and C1 controls and DEL as \xHH or \uHHHH, direction marks and overrides, line
// and paragraph separators as \uHHHH, and bytes that are not UTF-8 as \xHH. Past maxChars
// characters the text is cut and ends in "... (N bytes)".
std::string SafeText(std::string_view text, std::size_t maxChars = std::string_view::npos);

// A cell for a message: "an empty cell", or the cell in double quotes through SafeText, cut at
// kQuotedChars characters.
std::string QuotedCell(std::string_view text);

} // namespace plan
