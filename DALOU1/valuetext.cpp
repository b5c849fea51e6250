// SPDX-License-Identifier: MIT
#include "valuetext.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace valuetext {
namespace {

constexpr int kMaxText = 14;

std::optional<QChar> &separatorOverride() {
    static std::optional<QChar> sep;
    return sep;
}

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
    Digits d;
    d.digits = std::to_string(static_cast<unsigned long long>(scaled));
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
    std::size_t keep = static_cast<std::size_t>(d.point + decimals);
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
    std::string mantissa = d.digits.substr(0, 1) + '.' + d.digits.substr(1, wanted - 1);
    stripFraction(mantissa);
    const int exponent = d.point - 1;
    return mantissa + 'E' + (exponent < 0 ? '-' : '+') + std::to_string(std::abs(exponent));
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Strict decimal syntax: sign, digits, optionally point and digits, optionally an exponent.
// Converts to C form with '.' for the number conversion.
std::optional<std::string> cNumber(const QString &s, QChar point) {
    std::string out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'-' || s[i] == u'+')) out += s[i++] == u'-' ? "-" : "";
    const qsizetype intStart = i;
    while (i < n && isDigit(s[i]))
        out += static_cast<char>(s[i++].unicode());
    if (i == intStart) return std::nullopt;
    if (i < n && s[i] == point) {
        out += '.';
        ++i;
        while (i < n && isDigit(s[i]))
            out += static_cast<char>(s[i++].unicode());
    }
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        out += 'e';
        ++i;
        if (i < n && (s[i] == u'-' || s[i] == u'+')) out += static_cast<char>(s[i++].unicode());
        const qsizetype expStart = i;
        while (i < n && isDigit(s[i]))
            out += static_cast<char>(s[i++].unicode());
        if (i == expStart) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    return out;
}

} // namespace

QChar decimalSeparator() {
    if (separatorOverride()) return *separatorOverride();
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

void setDecimalSeparator(std::optional<QChar> separator) {
    separatorOverride() = separator;
}

QString formatReal(double value, int decimals, QChar separator) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    decimals = std::max(decimals, 0);
    const std::string sign = value < 0 ? "-" : "";
    std::string text = "0";
    const long double magnitude = std::fabs(static_cast<long double>(value));
    if (magnitude != 0) {
        const Digits digits = significantDigits(magnitude);
        text = sign + fixedText(digits, decimals);
        stripFraction(text);
        if (text.size() > static_cast<std::size_t>(kMaxText))
            text = sign + exponentText(digits, std::min(decimals + 1, 17));
    }
    QString shown = QString::fromLatin1(text);
    shown.replace(u'.', separator);
    return shown;
}

QString formatWhole(double value) {
    const long double single = static_cast<float>(value);
    if (!std::isfinite(single)) return formatReal(single, 0, u'.');
    // std::round halves away from zero.
    return QString::number(static_cast<double>(std::round(single)) + 0.0, 'f', 0);
}

std::optional<double> readReal(const QString &text, QChar separator) {
    QString s = text.trimmed();
    if (s.isEmpty()) return 0.0;
    if (s.endsWith(separator)) s = s.chopped(1).trimmed();
    // The locale's separator is the point; a '.' is taken where the text holds none.
    QChar point = separator;
    qsizetype at = s.indexOf(separator);
    if (at < 0) {
        point = u'.';
        at = s.indexOf(point);
    }
    if (at == 0 && s.size() == 1) return std::nullopt;
    if (at >= 0) {
        qsizetype before = at;
        while (before > 0 && s[before - 1] == u' ')
            --before;
        qsizetype after = at + 1;
        while (after < s.size() && s[after] == u' ')
            ++after;
        s = s.left(before) + point + s.mid(after);
        at = before;
        if (at == s.size() - 1) s += u'0';
        if (at == 0)
            s.prepend(u'0');
        else if (at == 1 && s[0] == u'-')
            s.insert(1, u'0');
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

IntegerResult validateInteger(const QString &text, std::int32_t low, std::int32_t high) {
    const QString s = text.trimmed();
    qsizetype i = s.startsWith(u'-') ? 1 : 0;
    long long value = 0;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i])) return {NotANumber, 0};
        value = value * 10 + (s[i].unicode() - u'0');
        if (value > std::numeric_limits<std::int32_t>::max() + 1LL) return {NotANumber, 0};
    }
    if (s.startsWith(u'-')) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        return {NotANumber, 0};
    const auto v = static_cast<std::int32_t>(value);
    if (v < low || v > high) return {OutOfRange, v};
    return {Valid, v};
}

RetryResult validateRetry(const QString &text, QChar separator, long double low, long double high) {
    const std::optional<double> read = readReal(text, separator);
    if (!read) return {NotANumber, 0};
    const long double v = *read;
    const auto single = static_cast<float>(*read);
    if (v < low || v > high) return {OutOfRange, single};
    return {Valid, single};
}

RealResult validateReal(const QString &text, QChar separator, double low, double high) {
    const std::optional<double> read = readReal(text, separator);
    if (!read) return {NotANumber, 0};
    if (*read < low || *read > high) return {OutOfRange, *read};
    return {Valid, *read};
}

QString pastedReal(const QString &clip, QChar separator) {
    const qsizetype point = clip.indexOf(u'.');
    if (separator == u'.' || point < 0 || clip.indexOf(u'.', point + 1) >= 0 ||
        clip.contains(separator))
        return clip;
    // "1.234" may be a grouped 1234: a point followed by exactly three digits and preceded by
    // one to three digits other than a lone 0 could be a group mark, so it stays as it is.
    const auto digitsAround = [&clip](qsizetype from, int step) {
        int n = 0;
        for (qsizetype i = from; i >= 0 && i < clip.size() && isDigit(clip[i]); i += step)
            ++n;
        return n;
    };
    const int before = digitsAround(point - 1, -1);
    const int after = digitsAround(point + 1, 1);
    const bool endsAfterThree = point + 1 + after == clip.size();
    const bool leadingZero = before == 1 && clip[point - 1] == u'0';
    if (after == 3 && endsAfterThree && before >= 1 && before <= 3 && !leadingZero) return clip;
    QString text = clip;
    text[point] = separator;
    return text;
}

} // namespace valuetext
