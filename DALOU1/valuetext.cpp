// SPDX-License-Identifier: MIT
#include "valuetext.h"

#include "pagecalc/fieldtext.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace valuetext {
namespace {

// Turns numbers into field text and back, and grades a text against a field's limits. Reals are
// formatted and read by pagecalc, with the separator handed over as a string, while integers are
// parsed here digit by digit. Each validator settles whether the text is a number before it looks
// at the limits, so an unreadable text gives NotANumber and not OutOfRange. The separator override
// is the one state kept between calls; the functions that handle reals take the separator as an
// argument.
std::optional<QChar> &separatorOverride() {
    static std::optional<QChar> sep;
    return sep;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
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
    return QString::fromStdString(
        pagecalc::FieldText(value, decimals, QString(separator).toStdString()));
}

QString formatWhole(double value) {
    // Rounding to float first is visible in large numbers: 16777217 becomes 16777216. The 0.0
    // added at the end turns the negative zero that -0.4 rounds to into a plain 0.
    const long double single = static_cast<float>(value);
    if (!std::isfinite(single)) return formatReal(static_cast<double>(single), 0, u'.');
    // std::round halves away from zero.
    return QString::number(static_cast<double>(std::round(single)) + 0.0, 'f', 0);
}

std::optional<double> readReal(const QString &text, QChar separator) {
    // Blanks of every kind go here; the rules of the text itself are the pages' shared ones.
    return pagecalc::ReadFieldText(text.trimmed().toStdString(), QString(separator).toStdString());
}

IntegerResult validateInteger(const QString &text, std::int32_t low, std::int32_t high) {
    const QString s = text.trimmed();
    qsizetype i = s.startsWith(u'-') ? 1 : 0;
    long long value = 0;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i])) return {NotANumber, 0};
        value = value * 10 + (s[i].unicode() - u'0');
        // Tested at each digit, so a text of any length cannot overflow the long long. The bound
        // is one above the maximum because the sign is applied later: 2147483648 must get through
        // here for "-2147483648" to be accepted.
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
    // The limits are held against the unrounded number: with a high limit of 16777216, "16777217"
    // is OutOfRange although its float equals the limit.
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
    // With a comma as separator "12.345" stays as it is, while "0.125", "1.5" and "1234.567"
    // become "0,125", "1,5" and "1234,567".
    if (after == 3 && endsAfterThree && before >= 1 && before <= 3 && !leadingZero) return clip;
    QString text = clip;
    text[point] = separator;
    return text;
}

} // namespace valuetext
