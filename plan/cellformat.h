// SPDX-License-Identifier: MIT
// A workbook cell's number as its format shows it: the number formats' date and time letters
// read, and the number written as the forecast reader takes it.
#pragma once

#include <string>
#include <string_view>

namespace plan {

// How a cell's number format shows its number.
enum class Shows { Number, DateTime, Time, Elapsed };
struct CellFormat {
    Shows shows = Shows::Number;
    bool seconds = false;
};

// Reads a number format code: its first section's date and time letters, skipping quoted text,
// escaped characters and bracketed colours and locales; [h], [m] and [s] are elapsed time.
CellFormat CellFormatOfCode(std::string_view code);

// The code of a built-in number format, by id: those that show dates and times, "General" for
// the others.
std::string_view BuiltInFormatCode(int id);

// A number cell's text: its shortest text that reads back the same, or, where the format shows
// a date or time and the serial lies from 0 to the last day of 9999, "YYYY-MM-DD HH:MM", "HH:MM"
// for a time below a day, or "HH:MM" of elapsed hours, each with ":SS" where the format shows
// seconds or the value has them. date1904: the workbook counts its days from 1904.
std::string CellNumberText(double number, CellFormat format, bool date1904);

} // namespace plan
