// SPDX-License-Identifier: MIT
// The text of a real entry or result field: how a number is shown and how a text reads back.
// The window and the planner both go through these, so they show the same numbers. The
// decimal separator is passed in as UTF-8 text ("." or "," or any one character); nothing here
// depends on the process's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pagecalc {

// The text a field with `decimals` decimals shows for value: the number's first 18 (or 19)
// significant digits, then `decimals` places with a dropped 5 or more rounding away from zero,
// trailing zeros stripped; past 14 characters the exponent form with decimals + 1 significant
// digits ("1.23E+12"). "INF", "-INF" or "NAN" for a value that is no finite number.
std::string FieldText(double value, int decimals, std::string_view separator);

// FieldText without the 14-character limit: the fixed form whatever its length, for files that
// carry every figure in full ("7379868296591.74" rather than "7.38E+12").
std::string FullFieldText(double value, int decimals, std::string_view separator);

// FullFieldText appended to out, without a string of its own.
void AppendFullFieldText(std::string &out, double value, int decimals, std::string_view separator);

// Reads a field's text: blanks around it are ignored, an empty text reads 0, a separator at
// the end is dropped, and a point at either end or beside a blank is tolerated. The separator
// is the decimal point; a text without it may use ".". std::nullopt when the text is no
// number, or one too large for a double.
std::optional<double> ReadFieldText(std::string_view text, std::string_view separator);

// The number a result field holds after showing value: its text read back, and 0 where the
// window's field would read 0 (a text that is no number, or one outside the real fields'
// limits).
double HeldValue(double value, int decimals);

} // namespace pagecalc
