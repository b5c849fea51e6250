// SPDX-License-Identifier: MIT
#include "pagecalc/fieldtext.h"

#include "pagecalc/limits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace pagecalc {
namespace {

long double powerOfTen(int k) {
    // Exact up to 10^27 (the 64-bit significand holds 5^27); powl beyond that.
    if (k > 27) return std::pow(10.0L, k);
    long double p = 1.0L;
    for (int i = 0; i < k; ++i)
        p *= 10.0L;
    return p;
}

// The magnitude's significant digits: value = 0.digits x 10^point.
struct Digits {
    std::string digits;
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
    scaled = std::nearbyint(scaled);
    char buffer[24];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned long long>(scaled));
    Digits d;
    d.digits.assign(buffer, end);
    d.point = static_cast<int>(d.digits.size()) + e10 - 17;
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

// Fixed notation of 0.digits x 10^point with `decimals` places, a dropped 5 or more rounding up.
std::string fixedText(Digits d, int decimals) {
    if (d.point < 0) {
        d.digits.insert(0, static_cast<std::size_t>(-d.point), '0');
        d.point = 0;
    }
    const auto keep = static_cast<std::size_t>(d.point + decimals);
    if (d.digits.size() < keep + 1) d.digits.resize(keep + 1, '0');
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up && increment(d.digits)) ++d.point;
    std::string whole = d.digits.substr(0, static_cast<std::size_t>(d.point));
    const std::string fraction = d.digits.substr(static_cast<std::size_t>(d.point));
    const auto first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? "0" : whole.substr(first);
    return fraction.empty() ? whole : whole + '.' + fraction;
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
std::string exponentText(Digits d, int wanted) {
    const std::size_t cut = static_cast<std::size_t>(wanted) + (d.digits.size() - 18);
    const bool up = d.digits[cut] >= '5';
    d.digits.resize(cut);
    if (up && increment(d.digits)) ++d.point;
    std::string mantissa =
        d.digits.substr(0, 1) + '.' + d.digits.substr(1, static_cast<std::size_t>(wanted - 1));
    stripFraction(mantissa);
    const int exponent = d.point - 1;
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

// FieldText, with the exponent form past the field's 14 characters only when `capped`.
std::string fieldText(double value, int decimals, std::string_view separator, bool capped) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    decimals = std::max(decimals, 0);
    const std::string sign = value < 0 ? "-" : "";
    std::string text = "0";
    const long double magnitude = std::fabs(static_cast<long double>(value));
    if (magnitude != 0) {
        const Digits digits = significantDigits(magnitude);
        text = sign + fixedText(digits, decimals);
        stripFraction(text);
        if (capped && text.size() > static_cast<std::size_t>(kFieldTextLength))
            text = sign + exponentText(digits, std::min(decimals + 1, 17));
    }
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

} // namespace

std::string FieldText(double value, int decimals, std::string_view separator) {
    return fieldText(value, decimals, separator, true);
}

std::string FullFieldText(double value, int decimals, std::string_view separator) {
    return fieldText(value, decimals, separator, false);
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
