// SPDX-License-Identifier: MIT
#include "plan/cellformat.h"

#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace plan {
namespace {

// Decides from a number format whether a cell shows a plain number, a date, a time of day or
// elapsed hours, and writes its value that way. A format code, such as one from BuiltInFormatCode,
// is reduced by CellFormatOfCode to a CellFormat, which CellNumberText takes with the number.
// CellNumberText makes the range check that DateTimeText relies on and gives the remaining numbers
// to NumberText.
constexpr double kSecondsPerDay = 86400;
constexpr double kLastSerialDay = 2958465; // 9999-12-31

// A number as its shortest text that reads back the same.
std::string NumberText(double value) {
    // The shortest form of a double takes at most 24 characters, so the result needs no error
    // check.
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// A number shown as a date or time.
std::string DateTimeText(double serial, CellFormat format, bool date1904) {
    using namespace std::chrono;
    // Rounding to whole seconds comes before the split, so a carry reaches the day: 0.999999 is
    // 86399.9 seconds, becomes 86400 and so day 1 at 00:00, which even a time format then shows
    // with its date.
    const long long total = std::llround(serial * kSecondsPerDay);
    const long long dayCount = total / 86400;
    const long long second = total % 86400;
    std::array<char, 64> buffer;
    const int h = static_cast<int>(second / 3600), m = static_cast<int>(second / 60 % 60),
              s = static_cast<int>(second % 60);
    const char *seconds = format.seconds || s != 0 ? ":%02d" : "";
    std::string out;
    if (format.shows == Shows::Elapsed) {
        // Hours come from the total rather than from h, so they run past 24: 1.5 gives "36:00".
        std::snprintf(buffer.data(), buffer.size(), "%02lld:%02d", total / 3600, m);
        out = buffer.data();
    } else if (format.shows == Shows::Time && dayCount == 0) {
        std::snprintf(buffer.data(), buffer.size(), "%02d:%02d", h, m);
        out = buffer.data();
    } else {
        const sys_days epoch =
            date1904 ? sys_days(1904y / January / 1) : sys_days(1899y / December / 30);
        const year_month_day date(epoch + days(dayCount));
        std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02u %02d:%02d",
                      static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()), h, m);
        out = buffer.data();
    }
    if (*seconds) {
        std::snprintf(buffer.data(), buffer.size(), seconds, s);
        out += buffer.data();
    }
    return out;
}

} // namespace

CellFormat CellFormatOfCode(std::string_view code) {
    std::string letters; // y, d, h, m, s in their order
    bool elapsed = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (c == ';') break;
        if (c == '"') {
            const auto close = code.find('"', i + 1);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            // Each of these takes the next character with it, so the d in "\d" is not read as a
            // day.
            ++i;
        } else if (c == '[') {
            const auto close = code.find(']', i + 1);
            if (close == std::string_view::npos) break;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            const char first =
                inside.empty() ? 0 : static_cast<char>(std::tolower((unsigned char)inside[0]));
            // Only one letter repeated counts: "[hh]" is elapsed time, while "[Magenta]" starts
            // with m but is a colour.
            if ((first == 'h' || first == 'm' || first == 's') &&
                inside.find_first_not_of(inside[0]) == std::string_view::npos) {
                elapsed = true;
                letters += first;
            }
            i = close;
        } else if (c == 'y' || c == 'd' || c == 'h' || c == 'm' || c == 's') {
            // Runs shrink to one letter and separators vanish, "yyyy-mm-dd hh:mm" becoming
            // "ymdhm", so the m test below need only look at direct neighbours.
            if (letters.empty() || letters.back() != c) letters += c;
        }
    }
    CellFormat format;
    bool date = false, time = false;
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const char c = letters[k];
        if (c == 'y' || c == 'd') date = true;
        if (c == 'h' || c == 's') time = true;
        if (c == 's') format.seconds = true;
        // m is the minute after an hour or before a second, otherwise the month.
        if (c == 'm') {
            // "mm:ss" arrives as "ms" and is a minute; "mmm-yy" arrives as "my" and is a month.
            const bool minute = (k > 0 && letters[k - 1] == 'h') ||
                                (k + 1 < letters.size() && letters[k + 1] == 's');
            (minute ? time : date) = true;
        }
    }
    // The order matters: "m/d/yy h:mm" sets both date and time and must keep its date.
    format.shows = elapsed ? Shows::Elapsed
                   : date  ? Shows::DateTime
                   : time  ? Shows::Time
                           : Shows::Number;
    return format;
}

std::string_view BuiltInFormatCode(int id) {
    switch (id) {
    case 14:
        return "mm-dd-yy";
    case 15:
        return "d-mmm-yy";
    case 16:
        return "d-mmm";
    case 17:
        return "mmm-yy";
    case 18:
        return "h:mm AM/PM";
    case 19:
        return "h:mm:ss AM/PM";
    case 20:
        return "h:mm";
    case 21:
        return "h:mm:ss";
    case 22:
        return "m/d/yy h:mm";
    case 45:
        return "mm:ss";
    case 46:
        return "[h]:mm:ss";
    case 47:
        return "mm:ss.0";
    default:
        // Locales' own date formats.
        return (id >= 27 && id <= 36) || (id >= 50 && id <= 58) ? "yyyy-mm-dd" : "General";
    }
}

std::string CellNumberText(double number, CellFormat format, bool date1904) {
    // Keeping negatives out matters to DateTimeText, whose divisions and remainders would yield
    // negative hours and minutes.
    if (format.shows == Shows::Number || number < 0 || number > kLastSerialDay)
        return NumberText(number);
    return DateTimeText(number, format, date1904);
}

} // namespace plan
