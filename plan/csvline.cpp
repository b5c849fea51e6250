// SPDX-License-Identifier: MIT
#include "plan/csvline.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <istream>
#include <system_error>

namespace plan {
namespace {

// Turns raw input bytes into lines, lines into cells, and the text of a cell into a number.
// LineReader holds the current line and its number, which its errors carry; SplitCsvLine fills the
// caller's CsvLine from one line, at the character DetectDelimiter picked or the caller chose. The
// two note functions repeat the counting or the parsing with the other delimiter or decimal mark
// to explain a failure. The free functions keep no state between calls.
bool Blank(char c) {
    return c == ' ' || c == '\t';
}

// Blanks alone give an empty view; otherwise the result points into the caller's text and lives no
// longer than that does.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Counts the cells of a line at `delimiter`, quotes respected, without keeping them.
std::size_t CountCells(std::string_view line, char delimiter) {
    std::size_t count = 1;
    bool quoted = false;
    for (const char c : line) {
        // A doubled quote flips the state twice and so changes nothing, which spares the scan a
        // look ahead.
        if (c == '"')
            quoted = !quoted;
        else if (c == delimiter && !quoted)
            ++count;
    }
    return count;
}

} // namespace

LineReader::LineReader(std::istream &in, std::string source)
    : buffer_(in.rdbuf())
    , source_(std::move(source)) {}

bool LineReader::Next() {
    line_.clear();
    if (!buffer_) return false;
    // The stream buffer reports a failed read by throwing (a file stream does so with the
    // system's error code); reading through it directly keeps that reason.
    try {
        int c = buffer_->sbumpc();
        // The first byte is read before the line is counted, so a line feed that ends the input
        // opens no further, empty line.
        if (c == std::char_traits<char>::eof()) return false;
        if (number_ == INT_MAX)
            throw Error(0, "more than " + std::to_string(INT_MAX) + " lines; expected fewer");
        ++number_;
        while (c != std::char_traits<char>::eof() && c != '\n') {
            // Tested before the byte is added: 65536 bytes pass and one more throws. A carriage
            // return and a byte-order mark count too, as they are dropped only afterwards.
            if (line_.size() == kMaxLineBytes)
                throw Error(0, "expected lines of at most " + std::to_string(kMaxLineBytes) +
                                   " bytes, found a longer one");
            line_.push_back(static_cast<char>(c));
            c = buffer_->sbumpc();
        }
    } catch (const std::system_error &e) {
        throw InputError(source_, number_, 0, "read error: " + e.code().message());
    }
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    if (number_ == 1 && line_.rfind("\xEF\xBB\xBF", 0) == 0) line_.erase(0, 3);
    return true;
}

bool SplitCsvLine(std::string_view line, char delimiter, std::size_t wanted, CsvLine &out) {
    // The caller may reuse one CsvLine for many lines, so the results start over here; faultColumn
    // and fault are left alone and mean something only after a false return.
    out.cells.clear();
    out.count = 0;
    out.lastFilled = 0;
    out.lastFilledColumn = 0;
    std::size_t pos = 0;
    while (true) {
        std::size_t lead = pos;
        // A tab that separates the cells is no blank around one.
        while (lead < line.size() && line[lead] != delimiter && Blank(line[lead]))
            ++lead;
        // Cells beyond `wanted` are still scanned in full, so the count and the quoting faults
        // cover the whole line.
        const bool keep = out.count < wanted;
        CsvCell cell{{}, static_cast<int>(lead < line.size() ? lead : pos) + 1};
        std::size_t end = 0; // where the delimiter after the cell is, or the line's end
        bool filled = false;
        if (lead < line.size() && line[lead] == '"') {
            std::size_t i = lead + 1;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        if (keep) cell.text += '"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                if (keep) cell.text += line[i];
                ++i;
            }
            if (!closed) {
                out.faultColumn = static_cast<int>(lead) + 1;
                out.fault = "a quoted cell is not closed before the end of the line";
                return false;
            }
            while (i < line.size() && line[i] != delimiter && Blank(line[i]))
                ++i;
            if (i < line.size() && line[i] != delimiter) {
                out.faultColumn = static_cast<int>(i) + 1;
                out.fault = "unexpected text after the closing quote of a cell; a quote inside "
                            "a quoted cell is written twice (\"\")";
                return false;
            }
            end = i;
            // Blanks just inside the quotes go as well, so a quoted " 08:00 " reads as 08:00.
            if (keep) cell.text = std::string(Trim(cell.text));
            filled = true; // a quoted cell counts as written, even when empty
        } else {
            // A quote that does not open the cell is plain text and shields no delimiter.
            end = std::min(line.find(delimiter, pos), line.size());
            const std::string_view text = Trim(line.substr(pos, end - pos));
            if (keep) cell.text = std::string(text);
            filled = !text.empty();
        }
        ++out.count;
        if (filled) {
            out.lastFilled = out.count;
            out.lastFilledColumn = cell.column;
        }
        if (keep) out.cells.push_back(std::move(cell));
        // A delimiter as the last byte lies before the line's end, so the loop runs once more for
        // an empty cell: "a,b," has three.
        if (end >= line.size()) return true;
        pos = end + 1;
    }
}

char DetectDelimiter(std::string_view line, std::size_t columns) {
    if (CountCells(line, '\t') >= columns) return '\t';
    return CountCells(line, ';') >= columns ? ';' : ',';
}

const char *DelimiterName(char delimiter) {
    return delimiter == ';' ? "semicolons" : delimiter == '\t' ? "tabs" : "commas";
}

std::string MixedDelimiterNote(std::string_view line, char delimiter, std::size_t columns) {
    const char other = delimiter == ';' ? ',' : ';';
    if (CountCells(line, other) < columns) return {};
    return std::string("; the columns of this file are separated by ") + DelimiterName(delimiter) +
           ", this line uses " + DelimiterName(other) +
           " (one delimiter per file; --delimiter chooses it)";
}

bool ParseDecimal(std::string_view text, double &value, bool allowSign, char decimalMark) {
    if (text.empty()) return false;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        if (!allowSign) return false;
        negative = text[0] == '-';
        i = 1;
    }
    // from_chars takes the point and no leading sign: map the mark, and allow a sign only
    // right after the exponent letter.
    std::string number;
    number.reserve(text.size() - i);
    bool digit = false;
    for (std::size_t k = i; k < text.size(); ++k) {
        const char c = text[k];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
            number += c;
        } else if (c == decimalMark) {
            number += '.';
        } else if (c == 'e' || c == 'E') {
            number += c;
        } else if ((c == '+' || c == '-') && k > i && (text[k - 1] == 'e' || text[k - 1] == 'E')) {
            number += c;
        } else {
            return false;
        }
    }
    if (!digit) return false;
    double v = 0;
    const char *first = number.data();
    const char *last = first + number.size();
    // from_chars stops at the first character that does not fit, so "1.2.3" ends after 1.2 and
    // "1e" after 1; the test of `end` refuses both.
    const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec != std::errc() || end != last || !std::isfinite(v)) return false;
    value = v == 0 ? 0.0 : (negative ? -v : v);
    return true;
}

std::string DecimalMarkNote(std::string_view text, char delimiter) {
    double ignored = 0;
    const char mark = DecimalMark(delimiter);
    const char other = mark == '.' ? ',' : '.';
    // Callers also ask about numbers refused for their range. One without the other mark would
    // parse either way, and must draw no note.
    if (text.find(other) == std::string_view::npos || !ParseDecimal(text, ignored, true, other))
        return {};
    if (delimiter == ';')
        return "; numbers in a file separated by semicolons take a decimal comma and no "
               "thousands separator";
    return "; numbers in a file separated by commas take a decimal point (a decimal comma "
           "needs the columns separated by semicolons)";
}

} // namespace plan
