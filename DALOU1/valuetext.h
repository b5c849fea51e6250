// SPDX-License-Identifier: MIT
// Text rules of the value fields, free of any widget: how a real is shown and read back (the
// pages' shared rules of pagecalc/fieldtext.h, in QString and with the locale's separator), and
// which error code a text gives for a field's kind and limits.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

namespace valuetext {

// Error codes of a validation.
enum Code { Valid = 0, OutOfRange = 256, NotANumber = 257 };

// Decimal separator the fields show and accept: the system locale's, unless overridden.
QChar decimalSeparator();
// Replaces the separator for every field (tests); std::nullopt returns to the system locale's.
void setDecimalSeparator(std::optional<QChar> separator);

// A real as a real entry or result field shows it: pagecalc::FieldText with this separator.
QString formatReal(double value, int decimals, QChar separator);

// A whole number as the retry entry shows it: rounded to single precision first, then to the
// nearest whole number with halves away from zero.
QString formatWhole(double value);

// Reads a real entry's text as pagecalc::ReadFieldText does, after blanks of any kind around
// it are removed. std::nullopt when the text is not a number.
std::optional<double> readReal(const QString &text, QChar separator);

struct IntegerResult {
    int code = Valid;
    std::int32_t value = 0;
};
// Integer entry: the digits (with an optional leading minus) as a 32-bit integer, no digits
// reading 0; NotANumber past the 32-bit range, OutOfRange outside [low, high].
IntegerResult validateInteger(const QString &text, std::int32_t low, std::int32_t high);

struct RetryResult {
    int code = Valid;
    float value = 0;
};
// Retry entry: read as a real, compared in extended precision with [low, high], then kept
// as a single-precision real.
RetryResult validateRetry(const QString &text, QChar separator, long double low, long double high);

struct RealResult {
    int code = Valid;
    double value = 0;
};
// Real entry or result: read as a real and compared with [low, high].
RealResult validateReal(const QString &text, QChar separator, double low, double high);

// Clipboard text as a real entry takes it: where the separator is not ".", a number written
// with "." as its decimal point (as files and web pages hold it) gets the separator instead,
// when it cannot be read as a "." thousands grouping; anything else is returned unchanged.
QString pastedReal(const QString &clip, QChar separator);

} // namespace valuetext
