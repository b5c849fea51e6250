// SPDX-License-Identifier: MIT
#include "pagecalc/fieldtext.h"

#include "pagecalc/limits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace pagecalc {
namespace {

long double powerOfTen(int k) {
    // Exact up to 10^27 (the 64-bit significand holds 5^27), so the table holds the products
    // the loop of multiplications would make; powl beyond that.
    static const auto kPowers = [] {
        std::array<long double, 28> p{};
        p[0] = 1.0L;
        for (std::size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 10.0L;
        return p;
    }();
    if (k > 27) return std::pow(10.0L, k);
    return kPowers[static_cast<std::size_t>(k)];
}

// The magnitude's significant digits: value = 0.digits x 10^point.
struct Digits {
    char text[24]; // 18 or 19 digits, no terminator
    int count = 0; // digits in text
    int point = 0;
};

// First 18 significant digits, rounded to nearest even in extended precision. The scale is
// chosen from the binary exponent, so that a number above the power of ten inside its binary
// octave comes out with 19 digits that start with 1.
Digits significantDigits(long double magnitude) {
    const int e2 = std::ilogb(magnitude);
    const int e10 = static_cast<int>(std::floor(e2 * 0.301029995663981195213738894724493L));
    const int k = 17 - e10;
    long double scaled = k >= 0 ? magnitude * powerOfTen(k) : magnitude / powerOfTen(-k);
    scaled = std::rint(scaled); // as nearbyint, without its slow keeping of the inexact flag
    Digits d;
    const auto [end, ec] =
        std::to_chars(d.text, d.text + sizeof d.text, static_cast<unsigned long long>(scaled));
    d.count = static_cast<int>(end - d.text);
    d.point = d.count + e10 - 17;
    return d;
}

// Adds one at the last digit of `digits`; returns true when the carry ran off the front.
bool increment(std::string &digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// Removes trailing zeros of a fraction, then a point left at the end.
void stripFraction(std::string &text) {
    if (text.find('.') == std::string::npos) return;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
}

// Exponent form with `wanted` significant digits. A 19-digit string is rounded one digit
// later, so its last shown digit is cut (a carry may still reach it).
std::string exponentText(const Digits &d, int wanted) {
    std::string digits(d.text, static_cast<std::size_t>(d.count));
    int point = d.point;
    const std::size_t cut = static_cast<std::size_t>(wanted) + (digits.size() - 18);
    const bool up = digits[cut] >= '5';
    digits.resize(cut);
    if (up && increment(digits)) ++point;
    std::string mantissa =
        digits.substr(0, 1) + '.' + digits.substr(1, static_cast<std::size_t>(wanted - 1));
    stripFraction(mantissa);
    const int exponent = point - 1;
    return mantissa + 'E' + (exponent < 0 ? '-' : '+') + std::to_string(std::abs(exponent));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Strict decimal syntax: sign, digits, optionally the point and digits, optionally an
// exponent. Returns the number in C form, with '.', for std::from_chars.
std::optional<std::string> cNumber(std::string_view s, std::string_view point) {
    std::string out;
    std::size_t i = 0;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '-' || s[i] == '+')) out += s[i++] == '-' ? "-" : "";
    const std::size_t intStart = i;
    while (i < n && isDigit(s[i]))
        out += s[i++];
    if (i == intStart) return std::nullopt;
    if (s.substr(i).starts_with(point)) {
        out += '.';
        i += point.size();
        while (i < n && isDigit(s[i]))
            out += s[i++];
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < n && (s[i] == '-' || s[i] == '+')) out += s[i++];
        const std::size_t expStart = i;
        while (i < n && isDigit(s[i]))
            out += s[i++];
        if (i == expStart) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    return out;
}

// Fixed notation of 0.digits x 10^point with `decimals` places, a dropped 5 or more rounding
// up, trailing zeros of the fraction removed, appended to out. Built in a buffer on the stack
// for all but huge figures: the planner writes hundreds of thousands of them per file. False,
// with nothing appended, when `capped` and the text would pass the field's 14 characters.
bool appendFixed(std::string &out, const Digits &d, int decimals, bool negative,
                 std::string_view separator, bool capped) {
    constexpr int kBuffer = 96;
    const int lead = d.point < 0 ? -d.point : 0; // zeros before the significant digits
    int point = std::max(d.point, 0);
    const int keep = point + decimals;
    const auto digitAt = [&](int i) {
        i -= lead;
        return i >= 0 && i < d.count ? d.text[i] : '0';
    };
    char stack[kBuffer];
    std::string heap;
    if (keep + 1 >= kBuffer) heap.resize(static_cast<std::size_t>(keep) + 1);
    char *const buffer = heap.empty() ? stack : heap.data();
    buffer[0] = '0'; // room for a carry off the front
    for (int i = 0; i < keep; ++i)
        buffer[i + 1] = digitAt(i);
    int first = 1;
    if (digitAt(keep) >= '5') {
        int i = keep;
        while (i >= 1 && buffer[i] == '9')
            buffer[i--] = '0';
        if (i >= 1) {
            ++buffer[i];
        } else {
            buffer[0] = '1';
            first = 0;
            ++point;
        }
    }
    const int end = keep + 1; // buffer[first, end) holds the whole part, then the fraction
    int wholeFrom = first;
    const int wholeEnd = first + point;
    while (wholeFrom < wholeEnd && buffer[wholeFrom] == '0')
        ++wholeFrom;
    int fractionEnd = end;
    while (fractionEnd > wholeEnd && buffer[fractionEnd - 1] == '0')
        --fractionEnd;
    const int wholeChars = std::max(wholeEnd - wholeFrom, 1);
    const int fractionChars = fractionEnd - wholeEnd;
    const int length =
        (negative ? 1 : 0) + wholeChars + (fractionChars > 0 ? fractionChars + 1 : 0);
    if (capped && length > kFieldTextLength) return false;
    if (negative) out += '-';
    if (wholeFrom == wholeEnd)
        out += '0';
    else
        out.append(buffer + wholeFrom, static_cast<std::size_t>(wholeEnd - wholeFrom));
    if (fractionChars > 0) {
        out.append(separator);
        out.append(buffer + wholeEnd, static_cast<std::size_t>(fractionChars));
    }
    return true;
}

// FieldText appended to out, with the exponent form past the field's 14 characters only when
// `capped`.
void appendFieldText(std::string &out, double value, int decimals, std::string_view separator,
                     bool capped) {
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return;
    }
    decimals = std::max(decimals, 0);
    const long double magnitude = std::fabs(static_cast<long double>(value));
    if (magnitude == 0) {
        out += '0';
        return;
    }
    const Digits digits = significantDigits(magnitude);
    if (appendFixed(out, digits, decimals, value < 0, separator, capped)) return;
    std::string text = (value < 0 ? "-" : "") + exponentText(digits, std::min(decimals + 1, 17));
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    out += text;
}

} // namespace

std::string FieldText(double value, int decimals, std::string_view separator) {
    std::string out;
    appendFieldText(out, value, decimals, separator, true);
    return out;
}

std::string FullFieldText(double value, int decimals, std::string_view separator) {
    std::string out;
    appendFieldText(out, value, decimals, separator, false);
    return out;
}

void AppendFullFieldText(std::string &out, double value, int decimals, std::string_view separator) {
    appendFieldText(out, value, decimals, separator, false);
}

std::optional<double> ReadFieldText(std::string_view text, std::string_view separator) {
    std::string_view view = trimmed(text);
    if (view.empty()) return 0.0;
    if (!separator.empty() && view.ends_with(separator)) {
        view.remove_suffix(separator.size());
        view = trimmed(view);
    }
    // The separator is the point; a '.' is taken where the text holds none.
    std::string_view point = separator;
    std::size_t at = point.empty() ? std::string_view::npos : view.find(point);
    if (at == std::string_view::npos) {
        point = ".";
        at = view.find(point);
    }
    if (at == 0 && view.size() == point.size()) return std::nullopt;
    std::string s(view);
    if (at != std::string::npos) {
        std::size_t before = at;
        while (before > 0 && s[before - 1] == ' ')
            --before;
        std::size_t after = at + point.size();
        while (after < s.size() && s[after] == ' ')
            ++after;
        s = s.substr(0, before) + std::string(point) + s.substr(after);
        at = before;
        if (at + point.size() == s.size()) s += '0';
        if (at == 0)
            s.insert(0, 1, '0');
        else if (at == 1 && s[0] == '-')
            s.insert(1, 1, '0');
    }
    const std::optional<std::string> c = cNumber(s, point);
    if (!c) return std::nullopt;
    const char *const first = c->data();
    double value = 0;
    const auto [end, ec] = std::from_chars(first, first + c->size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large is no number of this type.
        const auto e = c->find('e');
        if (e == std::string::npos || c->find('-', e) == std::string::npos) return std::nullopt;
        return c->front() == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc() || end != first + c->size()) return std::nullopt;
    return value;
}

double HeldValue(double value, int decimals) {
    const std::optional<double> read = ReadFieldText(FieldText(value, decimals, "."), ".");
    if (!read || *read < -kRealFieldLimit || *read > kRealFieldLimit) return 0;
    return *read;
}

} // namespace pagecalc
