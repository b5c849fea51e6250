// SPDX-License-Identifier: MIT
// Text from files and file names made safe to show: escaped for a terminal and short enough to
// read in a message, or with what is not text replaced for a chart.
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

// Length of the UTF-8 sequence at text[pos] (pos < text.size()) and its code point in `code`;
// 0 when the bytes there are not a well-formed sequence (overlong forms, surrogates and values
// past U+10FFFF included).
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t &code);

// A cell for a message: "an empty cell", or the cell in double quotes through SafeText, cut at
// kQuotedChars characters.
std::string QuotedCell(std::string_view text);

// Text safe to show and to write into XML: bytes that are not UTF-8, control characters and
// the two noncharacters U+FFFE and U+FFFF each become U+FFFD, the replacement character.
std::string ReadableText(std::string_view text);

} // namespace plan
