// SPDX-License-Identifier: MIT
// The forecast grid's rows as text, written as a forecast file writes them (a decimal point),
// and the way between them and the planner's reader: every row the grid plans, opens or takes
// from a paste goes through plan::ReadForecast, so the window accepts and refuses what
// korvan-plan does, with its messages.
#pragma once

#include "plan/forecast.h"
#include "plan/inputerror.h"

#include <QString>

#include <array>
#include <string>
#include <vector>

namespace planwin {

enum ForecastColumn {
    StartColumn,
    CallsColumn,
    AhtColumn,
    PatienceColumn,
    LinesColumn,
    ForecastColumnCount
};
using ForecastCells = std::array<QString, ForecastColumnCount>; // blank patience or lines: none

// The grid's rows of a forecast that was read.
std::vector<ForecastCells> CellsOfForecast(const plan::Forecast &forecast);

// The rows as a forecast file: a header naming the columns, then one line per row; the patience
// and lines columns only when some row has one. The columns are separated by `delimiter`: ','
// or a tab with decimal points, ';' with decimal commas.
std::string ForecastFileText(const std::vector<ForecastCells> &rows, char delimiter = ',');

// The rows read back through the planner's reader, with the interval length (0: from the
// starts). Throws plan::InputError as the reader does, its line counting the header line.
plan::Forecast ForecastOfCells(const std::vector<ForecastCells> &rows, const std::string &source,
                               std::int32_t intervalMinutes);

// Where a fault that ForecastOfCells reported lies in the grid: the row and column (-1 where
// it names none) and the reader's words without its file and line.
struct GridFault {
    int row = -1;
    int column = -1;
    QString reason;
};
GridFault FaultInGrid(const plan::InputError &error, const std::vector<ForecastCells> &rows);

// The reader's words of an error, without the file, line and column that lead them.
std::string ReasonOf(const plan::InputError &error);

// A block copied from a spreadsheet: tab-separated rows of start, calls, AHT and optionally
// patience and lines, with or without a header row (which may name them in any order), numbers with
// `decimalPoint`. Throws plan::InputError naming "pasted text" and the block's own line and column.
std::vector<ForecastCells> ReadPastedBlock(const QString &text, QChar decimalPoint);

// A cell as typed in the locale's notation, in the file's; refuses what the reader would
// refuse in that column, throwing plan::InputError whose ReasonOf says why.
QString TypedCell(const QString &typed, int column, QChar decimalPoint);

// A cell in the file's notation as the locale writes it.
QString ShownCell(const QString &cell, int column, QChar decimalPoint);

} // namespace planwin
