// SPDX-License-Identifier: MIT
// Writing a plan as an .xlsx workbook with typed cells, for a spreadsheet to open as it is.
#pragma once

#include <string>
#include <string_view>

namespace plan {

// True when an output file's name asks for a workbook: it ends in .xlsx, in any case.
bool IsWorkbookName(std::string_view path);

// The plan's CSV text (a header row, then one row per interval, separated by commas with decimal
// points) as the bytes of an .xlsx workbook with one sheet "Plan": the header row in bold and
// frozen, starts as times ("hh:mm") or dates and times ("yyyy-mm-dd hh:mm"), numbers as numbers
// with every digit the CSV has, blank cells left empty, and columns as wide as their text.
// A start with a time-zone offset stays text, which a spreadsheet's dates cannot hold. Throws
// std::runtime_error when the workbook cannot be made (its temporary files cannot be written).
std::string WorkbookOfCsv(std::string_view csv);

} // namespace plan
