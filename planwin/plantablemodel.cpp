// SPDX-License-Identifier: MIT
#include "plantablemodel.h"

#include "plancolumns.h"

#include "pagecalc/fieldtext.h"
#include "plan/csvline.h"
#include "plan/describe.h"
#include "plan/report.h"

#include <QColor>
#include <QFont>
#include <QLocale>

#include <array>
#include <string_view>

namespace planwin {

// Turns a finished plan, and one interval's staffing alternatives, into the text, colour and
// alignment that Qt's table views ask for. PlanTableModel formats a row through the planner's CSV
// writer when one of its cells is first displayed, then serves it from a cache. WhatIfModel
// computes its rows as soon as an interval is set and formats a number on each request. Both
// replace their contents between beginResetModel and endResetModel, so that views drop their old
// indexes before row and column counts change.
std::string LocaleDecimalPoint() {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? std::string(".") : point.toStdString();
}

namespace {

// Where each shown column stands in the plan's CSV (plan::kCsvHeader, plan::kCsvLinesHeader).
const std::array<std::size_t, kPlanColumnsWithLines> &CsvPositions() {
    // Built once, on the first call. A name absent from the header would keep position 0, the
    // first CSV column, so kPlanColumnNames must spell the names exactly as the header does.
    static const std::array<std::size_t, kPlanColumnsWithLines> positions = [] {
        plan::CsvLine header;
        const std::string names = std::string(plan::kCsvHeader) + plan::kCsvLinesHeader;
        plan::SplitCsvLine(names, ',', static_cast<std::size_t>(-1), header);
        std::array<std::size_t, kPlanColumnsWithLines> at{};
        for (int c = 0; c < kPlanColumnsWithLines; ++c)
            for (std::size_t k = 0; k < header.cells.size(); ++k)
                if (header.cells[k].text == kPlanColumnNames[c]) at[c] = k;
        return at;
    }();
    return positions;
}

// An interval's cells as korvan-plan's CSV writes them, so the table shows the planner's own
// digits; `columns` of them.
std::vector<std::string> IntervalCells(const plan::IntervalPlan &interval, bool lines,
                                       int columns) {
    const std::string line = plan::PlanCsvRow(interval, lines);
    plan::CsvLine split;
    plan::SplitCsvLine(line, ',', static_cast<std::size_t>(-1), split);
    std::vector<std::string> cells;
    for (int c = 0; c < columns; ++c) {
        const std::size_t k = CsvPositions()[static_cast<std::size_t>(c)];
        // A position past the end of the row's CSV gives an empty text, so the result has exactly
        // `columns` entries and data() can index it by column.
        cells.push_back(k < split.cells.size() ? split.cells[k].text : std::string());
    }
    return cells;
}

} // namespace

void PlanTableModel::setOutcome(std::shared_ptr<const PlanOutcome> outcome) {
    beginResetModel();
    outcome_ = std::move(outcome);
    // An empty vector marks a row not yet formatted, and assign also discards the previous plan's
    // cells. A null outcome leaves no rows.
    rowCells_.assign(outcome_ ? outcome_->plan.intervals.size() : 0, {});
    lines_ = outcome_ && plan::HasLinesOrRedials(outcome_->plan);
    // Taken once per plan: a changed locale shows in this table only after the next setOutcome.
    point_ = QString::fromStdString(LocaleDecimalPoint());
    endResetModel();
}

int PlanTableModel::rowCount(const QModelIndex &parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() || !outcome_ ? 0 : static_cast<int>(outcome_->plan.intervals.size());
}

int PlanTableModel::columnCount(const QModelIndex &parent) const {
    // Without an outcome lines_ is false, so an empty table still has its kPlanColumns headers.
    return parent.isValid() ? 0 : lines_ ? kPlanColumnsWithLines : kPlanColumns;
}

QVariant PlanTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || !outcome_) return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    const plan::IntervalResult &result =
        outcome_->plan.intervals[static_cast<std::size_t>(index.row())].result;
    // Blocking above the cap is the interval's lines' doing, which more staff cannot mend.
    if (result.blockingAboveCap && index.column() == kPlanColumns + 1) {
        if (role == Qt::BackgroundRole) return QColor(220, 40, 40, 90); // light or dark base
        if (role == Qt::ToolTipRole)
            return tr("Above the blocking cap, which more agents cannot bring down; give this "
                      "interval more lines");
    }
    if (role != Qt::DisplayRole) return {};
    const std::string &cell = rowCells(index.row())[static_cast<std::size_t>(index.column())];
    // A copy, so the cached cell keeps the planner's point: 12.5 stays in the cache while a comma
    // locale shows 12,5.
    QString text = QString::fromStdString(cell);
    // The start is text; every other cell is a number in the file's notation.
    if (index.column() > 0 && point_ != u'.') text.replace(u'.', point_);
    return text;
}

// Fills the mutable cache although const, because data() is const. The row must exist and outcome_
// must be set, which data() checks before it calls. The reference holds until setOutcome next
// replaces the cache.
const std::vector<std::string> &PlanTableModel::rowCells(int row) const {
    std::vector<std::string> &cells = rowCells_[static_cast<std::size_t>(row)];
    if (cells.empty())
        cells = IntervalCells(outcome_->plan.intervals[static_cast<std::size_t>(row)], lines_,
                              columnCount());
    return cells;
}

QVariant PlanTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are counted from 1 for the reader: section 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    // The captions are translated under the context "PlanTable", not under the class name that
    // tr() would use.
    return QCoreApplication::translate("PlanTable", kPlanColumnCaptions[section]);
}

namespace {

// The blocked share last, shown for Erlang X intervals only.
enum WhatIfColumn {
    // The values are the column numbers, counted from 0. Blocked must stay last before
    // WhatIfColumns: its value, 6, doubles as the column count when the blocked share is hidden.
    Agents,
    ServiceLevel,
    Asa,
    Delayed,
    Abandoned,
    Occupancy,
    Blocked,
    WhatIfColumns
};

} // namespace

// The pointer is not kept: the step and the model are copied out here, as data() and columnCount()
// need them later.
void WhatIfModel::setInterval(const plan::IntervalPlan *interval,
                              const plan::PlanOptions &options) {
    beginResetModel();
    rows_ = interval ? plan::WhatIf(*interval, options, kWhatIfBelow, kWhatIfAbove)
                     : std::vector<plan::WhatIfRow>{};
    step_ = interval ? interval->method.step : plan::StaffStep::Whole;
    blocking_ = interval && interval->method.model == plan::Model::ErlangX;
    endResetModel();
}

int WhatIfModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int WhatIfModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : blocking_ ? WhatIfColumns : Blocked;
}

QVariant WhatIfModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    const plan::WhatIfRow &row = rows_[static_cast<std::size_t>(index.row())];
    // Every cell of the required row is bold, since the column is not looked at.
    if (role == Qt::FontRole && row.required) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    const std::string point = LocaleDecimalPoint();
    const auto shown = [&](double value, int decimals) {
        return QString::fromStdString(pagecalc::FieldText(value, decimals, point));
    };
    switch (index.column()) {
    case Agents:
        // Staffing in hundredths needs two decimals, such as 12.25; otherwise the agents are shown
        // without any.
        return shown(row.agents, step_ == plan::StaffStep::Hundredth ? 2 : 0);
    case ServiceLevel:
        return shown(row.serviceLevelPercent, 3);
    case Asa:
        return shown(row.asaSeconds, 3);
    case Delayed:
        return shown(row.delayedPercent, 3);
    case Abandoned:
        return shown(row.abandonedPercent, 3);
    case Occupancy:
        return shown(row.occupancyPercent, 3);
    case Blocked:
        return shown(row.blockedPercent, 3);
    default:
        return {};
    }
}

QVariant WhatIfModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical)
        return rows_[static_cast<std::size_t>(section)].required ? tr("Required") : QString();
    switch (section) {
    case Agents:
        return tr("Agents");
    case ServiceLevel:
        return tr("Service level (%)");
    case Asa:
        return tr("ASA (s)");
    case Delayed:
        return tr("Delayed (%)");
    case Abandoned:
        return tr("Abandoned (%)");
    case Occupancy:
        return tr("Occupancy (%)");
    case Blocked:
        return tr("Blocked (%)");
    default:
        return {};
    }
}

} // namespace planwin
