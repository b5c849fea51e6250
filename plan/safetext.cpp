// SPDX-License-Identifier: MIT
#include "plan/safetext.h"

#include <cstdint>
#include <cstdio>

namespace plan {
namespace {

// Characters that a terminal acts on or that change the order in which a line is shown.
bool Unsafe(char32_t c) {
    // Tab, newline and escape fall below 0x20, so a quoted cell cannot break a message into two
    // lines. The other ranges are DEL with the C1 controls, the single direction marks, the
    // separators with the embeddings and overrides, and the isolates.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void AppendEscape(std::string &out, const char *format, unsigned value) {
    // Twelve bytes hold the longest result of either format: a backslash, a letter, eight hex
    // digits of a 32-bit value and the terminator make eleven.
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

} // namespace

std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t &code) {
    // Plain char may be signed, and a byte such as 0xE2 would then be negative and fail the range
    // tests below.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[pos + i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // The sequence length, the lead byte's share of the value, and the smallest value that
    // needs this length (a smaller one is an overlong form).
    struct Form {
        std::uint8_t first, last;
        std::size_t length;
        std::uint8_t mask;
        char32_t low;
    };
    // C0 and C1 could only start overlong forms, and F5 and above only values past U+10FFFF, so no
    // form lists them.
    static constexpr Form kForms[] = {
        {0xC2, 0xDF, 2, 0x1F, 0x80}, {0xE0, 0xEF, 3, 0x0F, 0x800}, {0xF0, 0xF4, 4, 0x07, 0x10000}};
    const Form *form = nullptr;
    for (const Form &f : kForms)
        if (lead >= f.first && lead <= f.last) form = &f;
    // A continuation byte (80 to BF) in lead position also ends here.
    if (!form) return 0;
    const std::size_t length = form->length;
    const char32_t low = form->low;
    // The bytes E2 82 AC start as 2, become 0x82 after the second byte and 0x20AC after the third.
    // Because code is written before the checks are done, callers must test the returned length
    // before using it.
    code = lead & form->mask;
    // This must come before the loop, which would otherwise read past the end of a sequence cut
    // short.
    if (pos + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

std::string SafeText(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t shown = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Tested only while bytes remain, so a text of exactly maxChars characters gets no cut
        // mark. An escape counts as one character however wide it prints, and the number in the
        // mark is the size of the whole text.
        if (shown == maxChars) {
            out += "... (" + std::to_string(text.size()) + " bytes)";
            break;
        }
        char32_t code = 0;
        const std::size_t length = DecodeUtf8(text, pos, code);
        if (length == 0) {
            // Only this byte is consumed, so decoding resumes at the next one and a valid
            // character after a stray byte is still shown.
            AppendEscape(out, "\\x%02X", static_cast<std::uint8_t>(text[pos]));
            ++pos;
        } else {
            if (!Unsafe(code))
                out.append(text.substr(pos, length));
            else if (code < 0x80)
                AppendEscape(out, "\\x%02X", static_cast<unsigned>(code));
            else
                AppendEscape(out, "\\u%04X", static_cast<unsigned>(code));
            pos += length;
        }
        ++shown;
    }
    return out;
}

std::string QuotedCell(std::string_view text) {
    return text.empty() ? "an empty cell" : "\"" + SafeText(text, kQuotedChars) + "\"";
}

std::string ReadableText(std::string_view text) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t code = 0;
        const std::size_t length = DecodeUtf8(text, pos, code);
        if (length == 0) {
            out += kReplacement; // one per byte that starts no character
            ++pos;
            continue;
        }
        // Unlike SafeText, this keeps direction marks and line separators, but tab and newline are
        // replaced too.
        const bool control =
            code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0xFFFE || code == 0xFFFF;
        if (control)
            out += kReplacement;
        else
            out.append(text.substr(pos, length));
        pos += length;
    }
    return out;
}

} // namespace plan
