// SPDX-License-Identifier: MIT
#include "plan/csvline.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>

namespace plan {
namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

bool SplitCsvLine(std::string_view line, std::vector<CsvCell> &cells) {
    cells.clear();
    std::size_t pos = 0;
    while (true) {
        const std::size_t start = pos;
        std::size_t lead = pos;
        while (lead < line.size() && (line[lead] == ' ' || line[lead] == '\t'))
            ++lead;
        CsvCell cell{{}, static_cast<int>(start) + 1};
        if (lead < line.size() && line[lead] == '"') {
            cell.column = static_cast<int>(lead) + 1;
            std::string text;
            std::size_t i = lead + 1;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        text += '"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                text += line[i++];
            }
            if (!closed) return false;
            const auto comma = line.find(',', i);
            cell.text = Trim(text);
            cells.push_back(cell);
            if (comma == std::string_view::npos) return true;
            pos = comma + 1;
        } else {
            const auto comma = line.find(',', pos);
            if (lead < line.size()) cell.column = static_cast<int>(lead) + 1;
            cell.text =
                Trim(line.substr(pos, comma == std::string_view::npos ? line.npos : comma - pos));
            cells.push_back(cell);
            if (comma == std::string_view::npos) return true;
            pos = comma + 1;
        }
    }
}

bool ReadLine(std::istream &in, std::string &line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool ParseDecimal(std::string_view text, double &value, bool allowSign) {
    if (text.empty()) return false;
    std::size_t i = 0;
    if (text[0] == '+' || text[0] == '-') {
        if (!allowSign) return false;
        i = 1;
    }
    bool digit = false;
    for (std::size_t k = i; k < text.size(); ++k) {
        const char c = text[k];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') {
            return false;
        }
    }
    if (!digit) return false;
    const char *first = text.data() + (text[0] == '+' ? 1 : 0);
    const char *last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    return ec == std::errc() && end == last && std::isfinite(value);
}

} // namespace plan
