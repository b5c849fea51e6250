// SPDX-License-Identifier: MIT
// The forecast grid's model: rows of start, calls, AHT, patience and lines held as a forecast file
// writes them and shown in the locale's notation. Every change goes through the undo stack as
// one replacement of a run of rows, so typing, pasting, inserting, deleting and opening all
// undo alike.
#pragma once

#include "forecastcells.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

class QUndoStack;

namespace planwin {

// The forecast the reader made of an opened file, with the interval length it was read with:
// while the grid holds the file's rows unchanged, plans start from it instead of reading the
// grid again.
struct ForecastAsRead {
    std::shared_ptr<const plan::Forecast> forecast;
    std::int32_t intervalMinutes = 0;
};

class ForecastModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ForecastModel(QUndoStack *undo, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Takes a typed cell in the locale's notation; refuses (false, cellRefused) what the
    // forecast reader would refuse, leaving the cell as it was.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    const std::vector<ForecastCells> &rows() const { return rows_; }

    // Undoable edits: `count` rows from `first` replaced by `replacement` (one undo step, named
    // `what` in the Edit menu).
    void replaceRows(int first, int count, std::vector<ForecastCells> replacement,
                     const QString &what, ForecastAsRead asRead = {});
    void insertRowAt(int row);
    void removeRowRange(int first, int count);

    // The row that the last fault names, shown marked; -1: none.
    void markRow(int row);
    int markedRow() const { return marked_; }

    // The forecast as read when the grid holds an opened file's rows unchanged; else empty.
    const ForecastAsRead &asRead() const { return asRead_; }

    // Applied by the undo commands: no undo step of its own.
    void applyReplacement(int first, int count, const std::vector<ForecastCells> &replacement,
                          const ForecastAsRead &asRead);

signals:
    void cellRefused(const QString &message);
    void rowsEdited();

private:
    ForecastCells nextRowAfter(int row) const;

    QUndoStack *undo_;
    std::vector<ForecastCells> rows_;
    int marked_ = -1;
    ForecastAsRead asRead_;
};

} // namespace planwin
