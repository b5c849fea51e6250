// SPDX-License-Identifier: MIT
#include "forecastmodel.h"

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>

namespace planwin {
namespace {

// A run of rows replaced by another: redo puts the new rows in, undo the old ones back.
class ReplaceRowsCommand : public QUndoCommand {
public:
    // The command keeps both runs of rows whole, each with the as-read forecast that belongs to
    // it. `before` must be what the model holds from `first` when the command is pushed, because
    // undo writes it back there.
    ReplaceRowsCommand(ForecastModel *model, int first, std::vector<ForecastCells> before,
                       std::vector<ForecastCells> after, const QString &what,
                       ForecastAsRead beforeRead, ForecastAsRead afterRead)
        : QUndoCommand(what)
        , model_(model)
        , first_(first)
        , before_(std::move(before))
        , after_(std::move(after))
        , beforeRead_(std::move(beforeRead))
        , afterRead_(std::move(afterRead)) {}

    // QUndoStack::push calls redo at once, so the first application and a later redo take the same
    // path. The size of before_ says how many rows to take out; undo swaps the roles, so 1 row
    // replaced by 3 is undone as 3 replaced by 1.
    void redo() override {
        model_->applyReplacement(first_, static_cast<int>(before_.size()), after_, afterRead_);
    }
    void undo() override {
        model_->applyReplacement(first_, static_cast<int>(after_.size()), before_, beforeRead_);
    }

private:
    // Not owned: undo and redo call into the model, so it must outlive its commands on the stack.
    ForecastModel *model_;
    int first_;
    std::vector<ForecastCells> before_, after_;
    ForecastAsRead beforeRead_, afterRead_;
};

// The fallback matters because front() may not be called on an empty string.
QChar DecimalPoint() {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

} // namespace

ForecastModel::ForecastModel(QUndoStack *undo, QObject *parent)
    : QAbstractTableModel(parent)
    , undo_(undo) {}

int ForecastModel::rowCount(const QModelIndex &parent) const {
    // The cells of a table have no children, so a valid parent has to give 0 here and in
    // columnCount.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ForecastModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ForecastColumnCount;
}

QVariant ForecastModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    const QString &cell = rows_[static_cast<std::size_t>(index.row())][index.column()];
    switch (role) {
    case Qt::DisplayRole:
    // An editor opens with the text the cell shows, in the notation that setData takes back: with
    // a decimal comma a held 2.5 is edited as 2,5.
    case Qt::EditRole:
        return ShownCell(cell, index.column(), DecimalPoint());
    case Qt::TextAlignmentRole:
        return index.column() == StartColumn ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                             : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Translucent, so the row stands out on a light or a dark base alike.
        if (index.row() == marked_) return QColor(220, 40, 40, 90);
        return {};
    default:
        return {};
    }
}

QVariant ForecastModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
    case StartColumn:
        return tr("Start");
    case CallsColumn:
        return tr("Calls");
    case AhtColumn:
        return tr("AHT (s)");
    case PatienceColumn:
        return tr("Patience (s)");
    case LinesColumn:
        return tr("Lines");
    default:
        return {};
    }
}

Qt::ItemFlags ForecastModel::flags(const QModelIndex &index) const {
    // The base class leaves cells read-only; without this flag a view opens no editor.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ForecastModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    QString cell;
    try {
        cell = TypedCell(value.toString(), index.column(), DecimalPoint());
    } catch (const plan::InputError &error) {
        emit cellRefused(
            tr("Row %1, %2: %3")
                .arg(index.row() + 1)
                .arg(headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString())
                .arg(QString::fromStdString(ReasonOf(error))));
        return false;
    }
    const auto row = static_cast<std::size_t>(index.row());
    // Confirming an unchanged cell must not add an undo step, which would also drop the as-read
    // forecast, since replaceRows installs an empty one by default.
    if (rows_[row][index.column()] == cell) return true;
    ForecastCells edited = rows_[row];
    edited[index.column()] = cell;
    replaceRows(index.row(), 1, {edited}, tr("Edit cell"));
    return true;
}

// Copies the old rows, then lets the pushed command change the model, so rows_ is already replaced
// on return. The range from `first` for `count` rows must lie within the grid, as the iterators
// are not checked. Undo brings back the present asRead_ too.
void ForecastModel::replaceRows(int first, int count, std::vector<ForecastCells> replacement,
                                const QString &what, ForecastAsRead asRead) {
    const auto begin = rows_.begin() + first;
    std::vector<ForecastCells> before(begin, begin + count);
    undo_->push(new ReplaceRowsCommand(this, first, std::move(before), std::move(replacement), what,
                                       asRead_, std::move(asRead)));
}

// Suggests a row to follow `row`: no calls, the rest carried over from the row above. With -1 or
// an empty grid it starts at 00:00. A start above that does not parse leaves the new start blank.
ForecastCells ForecastModel::nextRowAfter(int row) const {
    if (row < 0 || rows_.empty())
        return {QStringLiteral("00:00"), QStringLiteral("0"), QStringLiteral("0"), QString(),
                QString()};
    const ForecastCells &above = rows_[static_cast<std::size_t>(row)];
    ForecastCells next = {QString(), QStringLiteral("0"), above[AhtColumn], above[PatienceColumn],
                          above[LinesColumn]};
    // The start one step on, the step being the spacing of the two rows above (else 15 minutes).
    std::int64_t minute = 0, before = 0;
    bool clock = false, clockBefore = false;
    if (!plan::ParseStart(above[StartColumn].toStdString(), minute, clock)) return next;
    // The spacing is used only if both starts are of one kind and ascending: 09:00 and 09:30 give
    // 10:00, while 23:45 followed by 00:00 falls back to 15 minutes.
    std::int64_t step = 15;
    if (row > 0 &&
        plan::ParseStart(rows_[static_cast<std::size_t>(row) - 1][StartColumn].toStdString(),
                         before, clockBefore) &&
        clockBefore == clock && minute > before)
        step = minute - before;
    const std::int64_t at = minute + step;
    if (clock) {
        // Clock times wrap at midnight: 23:45 is minute 1425, and 15 more make 1440, which becomes
        // 0 and so 00:00.
        const std::int64_t ofDay = ((at % 1440) + 1440) % 1440;
        next[StartColumn] = QStringLiteral("%1:%2")
                                .arg(ofDay / 60, 2, 10, QChar(u'0'))
                                .arg(ofDay % 60, 2, 10, QChar(u'0'));
    } else {
        const QDateTime time = QDateTime::fromSecsSinceEpoch(at * 60, Qt::UTC);
        next[StartColumn] = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm")) + u'Z';
    }
    return next;
}

void ForecastModel::insertRowAt(int row) {
    // A row equal to rowCount() appends; row 0 passes -1 on to nextRowAfter, which means there is
    // no row above.
    row = std::clamp(row, 0, rowCount());
    replaceRows(row, 0, {nextRowAfter(row - 1)}, tr("Insert row"));
}

void ForecastModel::removeRowRange(int first, int count) {
    if (count <= 0) return;
    replaceRows(first, count, {}, count == 1 ? tr("Delete row") : tr("Delete rows"));
}

void ForecastModel::markRow(int row) {
    if (row == marked_) return;
    const int old = marked_;
    // The mark moves before the signals go out, since data() compares against marked_ when the
    // view asks again for the old and the new row.
    marked_ = row;
    for (const int r : {old, row})
        if (r >= 0 && r < rowCount())
            emit dataChanged(index(r, 0), index(r, ForecastColumnCount - 1), {Qt::BackgroundRole});
}

void ForecastModel::applyReplacement(int first, int count,
                                     const std::vector<ForecastCells> &replacement,
                                     const ForecastAsRead &asRead) {
    // Only the difference in length is removed or inserted: 3 rows replaced by 5 overwrite 3 and
    // insert 2, and 5 replaced by 2 overwrite 2 and remove 3. The begin and end calls must enclose
    // the change to rows_, so that views keep their indexes in step.
    const int added = static_cast<int>(replacement.size());
    const int common = std::min(count, added);
    // Rows kept in number change in place, so the view keeps its current cell and scroll.
    std::copy_n(replacement.begin(), common, rows_.begin() + first);
    if (common > 0) emit dataChanged(index(first, 0), index(first + common - 1, 3));
    if (count > added) {
        beginRemoveRows({}, first + common, first + count - 1);
        rows_.erase(rows_.begin() + first + common, rows_.begin() + first + count);
        endRemoveRows();
    } else if (added > count) {
        beginInsertRows({}, first + common, first + added - 1);
        rows_.insert(rows_.begin() + first + common, replacement.begin() + common,
                     replacement.end());
        endInsertRows();
    }
    marked_ = -1;
    // Set before rowsEdited, so a slot that calls asRead() gets the forecast belonging to the new
    // rows.
    asRead_ = asRead;
    emit rowsEdited();
}

} // namespace planwin
