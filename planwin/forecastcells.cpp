// SPDX-License-Identifier: MIT
#include "forecastcells.h"

#include "plan/csvline.h"
#include "plan/csvwrite.h"
#include "plan/safetext.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace planwin {
namespace {

constexpr const char *kHeaderCells[ForecastColumnCount] = {
    "start", "calls", "aht_seconds", plan::kPatienceColumn, plan::kLinesColumn};
constexpr const char *kPastedSource = "pasted text";

// The shortest fixed-point text that the reader turns back into exactly this value.
template <typename T> QString ExactText(T value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, end.ptr);
    double back = 0;
    if (!plan::ParseDecimal(text, back, true) || static_cast<T>(back) != value) {
        // A float whose shortest text reads back as a double that rounds elsewhere: the
        // double's own digits are exact.
        const auto wide = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                        std::chars_format::fixed);
        text.assign(buffer, wide.ptr);
    }
    return QString::fromStdString(text);
}

// The grid's columns that a forecast file of the rows holds, in its order: the optional ones
// only when some row fills them.
std::vector<int> WrittenColumns(const std::vector<ForecastCells> &rows) {
    std::vector<int> columns = {StartColumn, CallsColumn, AhtColumn};
    for (const int optional : {PatienceColumn, LinesColumn})
        if (std::any_of(rows.begin(), rows.end(), [optional](const ForecastCells &cells) {
                return !cells[optional].trimmed().isEmpty();
            }))
            columns.push_back(optional);
    return columns;
}

// A row as a line of the file, its numbers (held with decimal points) in the delimiter's mark.
std::string RowLine(const ForecastCells &cells, const std::vector<int> &columns,
                    char delimiter = ',') {
    const char mark = plan::DecimalMark(delimiter);
    std::string line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) line += delimiter;
        std::string cell = cells[columns[i]].toStdString();
        if (columns[i] != StartColumn) std::replace(cell.begin(), cell.end(), '.', mark);
        plan::AppendCsvQuoted(line, cell, delimiter);
    }
    return line;
}

// The cell of a delimited line in which a 1-based character column lies, counting delimiters
// outside quotes before it; -1 for column 0.
int CellAtColumn(const std::string &line, char delimiter, int column) {
    if (column <= 0) return -1;
    int cell = 0;
    bool quoted = false;
    for (int i = 0; i < column - 1 && i < static_cast<int>(line.size()); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == delimiter && !quoted) ++cell;
    }
    return cell;
}

} // namespace

std::vector<ForecastCells> CellsOfForecast(const plan::Forecast &forecast) {
    std::vector<ForecastCells> rows;
    rows.reserve(forecast.rows.size());
    for (const plan::ForecastRow &row : forecast.rows)
        rows.push_back({QString::fromStdString(row.start), ExactText(row.calls),
                        QString::number(row.ahtSeconds),
                        row.patienceSeconds ? ExactText(*row.patienceSeconds) : QString(),
                        row.lines ? ExactText(*row.lines) : QString()});
    return rows;
}

std::string ForecastFileText(const std::vector<ForecastCells> &rows, char delimiter) {
    const std::vector<int> columns = WrittenColumns(rows);
    std::string text;
    for (const int k : columns)
        text += std::string(k != StartColumn ? 1 : 0, delimiter) + kHeaderCells[k];
    text += '\n';
    for (const ForecastCells &cells : rows)
        text += RowLine(cells, columns, delimiter) + '\n';
    return text;
}

plan::Forecast ForecastOfCells(const std::vector<ForecastCells> &rows, const std::string &source,
                               std::int32_t intervalMinutes) {
    std::istringstream in(ForecastFileText(rows));
    return plan::ReadForecast(in, source, intervalMinutes, ',');
}

std::string ReasonOf(const plan::InputError &error) {
    std::string lead = plan::SafeText(error.file());
    if (error.line() > 0) lead += ", line " + std::to_string(error.line());
    if (error.column() > 0) lead += ", column " + std::to_string(error.column());
    lead += ": ";
    const std::string what = error.what();
    return what.compare(0, lead.size(), lead) == 0 ? what.substr(lead.size()) : what;
}

GridFault FaultInGrid(const plan::InputError &error, const std::vector<ForecastCells> &rows) {
    GridFault fault;
    fault.reason = QString::fromStdString(ReasonOf(error));
    const int row = error.line() - 2; // the header is line 1
    if (row < 0 || row >= static_cast<int>(rows.size())) return fault;
    fault.row = row;
    const std::vector<int> columns = WrittenColumns(rows);
    const int cell = CellAtColumn(RowLine(rows[row], columns), ',', error.column());
    fault.column = cell >= 0 && cell < static_cast<int>(columns.size())
                       ? columns[static_cast<std::size_t>(cell)]
                       : -1;
    return fault;
}

std::vector<ForecastCells> ReadPastedBlock(const QString &text, QChar decimalPoint) {
    // The reader's own pairing of delimiter and decimal mark: semicolons with a decimal comma.
    const char delimiter = decimalPoint == u',' ? ';' : ',';
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        throw plan::InputError(kPastedSource, 0, 0,
                               "nothing to paste: expected rows of start, calls and AHT");

    // A first line whose first cell is no start is a header row; otherwise one is supplied,
    // with a patience column when the block has a fourth.
    const QString firstCell = lines.first().section(u'\t', 0, 0).trimmed();
    std::int64_t minute = 0;
    bool clock = false;
    std::int32_t end = 0;
    const bool hasHeader = !plan::ParseForecastStart(firstCell.toStdString(),
                                                     plan::DateOrder::DayMonth, minute, clock, end);
    std::string csv;
    if (!hasHeader) {
        const int cells = static_cast<int>(lines.first().count(u'\t')) + 1;
        const int columns = std::clamp(cells, 3, static_cast<int>(ForecastColumnCount));
        for (int k = 0; k < columns; ++k)
            csv += std::string(k > 0 ? 1 : 0, delimiter) + kHeaderCells[k];
        csv += '\n';
    }
    for (const QString &line : lines) {
        // One delimiter for one tab, so the reader's columns are the block's.
        QString row = line;
        row.replace(u'\t', QChar::fromLatin1(delimiter));
        csv += row.toStdString() + '\n';
    }
    std::istringstream in(csv);
    try {
        return CellsOfForecast(plan::ReadForecastRows(in, kPastedSource, delimiter));
    } catch (const plan::InputError &error) {
        const int line = error.line() - (hasHeader || error.line() == 0 ? 0 : 1);
        throw plan::InputError(kPastedSource, line, error.column(), ReasonOf(error));
    }
}

QString TypedCell(const QString &typed, int column, QChar decimalPoint) {
    QString cell = typed.trimmed();
    if (column != StartColumn) cell.replace(decimalPoint, u'.');
    // The one cell in a row of the reader's, the others harmless.
    ForecastCells row = {QStringLiteral("00:00"), QStringLiteral("0"), QStringLiteral("0"),
                         QStringLiteral("1"), QStringLiteral("1")};
    row[column] = cell;
    if ((column == PatienceColumn || column == LinesColumn) && cell.isEmpty()) return cell;
    std::istringstream in(ForecastFileText({row}));
    try {
        plan::ReadForecastRows(in, "typed cell", ',');
    } catch (const plan::InputError &error) {
        throw plan::InputError("typed cell", 0, 0, ReasonOf(error));
    }
    return cell;
}

QString ShownCell(const QString &cell, int column, QChar decimalPoint) {
    if (column == StartColumn || decimalPoint == u'.') return cell;
    QString shown = cell;
    return shown.replace(u'.', decimalPoint);
}

} // namespace planwin
