// SPDX-License-Identifier: MIT
// Reading a forecast from an .xlsx workbook: one sheet turned into the lines the CSV reader
// takes, each cell typed as the workbook stores it, so both kinds of file follow one set of
// rules and messages.
#pragma once

#include "plan/forecast.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace plan {

// True when `bytes` begin as a ZIP archive does, as every .xlsx workbook does and no CSV file.
bool IsWorkbook(std::string_view bytes);

// A sheet as comma-separated lines with decimal points: line n holds the sheet's row n (rows
// the sheet leaves out are blank lines), cell k its column k. Strings stay as they are; numbers
// are written in full; a number whose cell shows a date or a time becomes the date-time
// "YYYY-MM-DD HH:MM", or for a time alone (below one day) "HH:MM", each with ":SS" where the
// cell's format shows seconds; a time over a day in an elapsed format ("[h]:mm:ss") becomes
// "H:MM:SS". Both the 1900 and the 1904 date systems are read.
struct SheetLines {
    std::string text;
    // Per line, the 1-based character positions where its cells start, then one past its end.
    std::vector<std::vector<int>> cellStarts;
};

// The sheet named `sheet` (empty: the first) of the workbook in `bytes`. Throws InputError
// naming `source` for a file that is no workbook, a sheet that is not there (listing the
// sheets), or a part that cannot be read.
SheetLines ReadSheetLines(std::string_view bytes, const std::string &source,
                          const std::string &sheet);

// Reads the forecast in `in`, a workbook's sheet or a CSV file, then checks its spacing as
// ReadForecast does. A workbook's messages give its row as the line and its column by number
// (A is 1); a sheet's cells are read with commas, whatever `read.delimiter` says of CSV files, and
// a `sheet` named for a CSV file is refused.
Forecast ReadForecastInput(std::istream &in, const std::string &source,
                           std::int32_t intervalMinutes, const ReadOptions &read,
                           const std::string &sheet);

} // namespace plan
