// SPDX-License-Identifier: MIT
// The plan table's model and the what-if table's: read-only, their cells the text shown, the
// numbers in the locale's notation.
#pragma once

#include "planrunner.h"

#include "plan/whatif.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

namespace planwin {

// The locale's decimal point, as the number texts take it.
std::string LocaleDecimalPoint();

class PlanTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setOutcome(std::shared_ptr<const PlanOutcome> outcome);
    const PlanOutcome *outcome() const { return outcome_.get(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The cells of a row, made when first shown: a year's table formats only what is seen.
    const std::vector<std::string> &rowCells(int row) const;

    std::shared_ptr<const PlanOutcome> outcome_;
    mutable std::vector<std::vector<std::string>> rowCells_;
    QString point_ = QStringLiteral(".");
    bool lines_ = false; // the plan has lines or redials: their columns are shown
};

class WhatIfModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The interval's what-if rows; none when interval is null.
    void setInterval(const plan::IntervalPlan *interval, const plan::PlanOptions &options);
    const std::vector<plan::WhatIfRow> &rows() const { return rows_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<plan::WhatIfRow> rows_;
    plan::StaffStep step_ = plan::StaffStep::Whole;
    bool blocking_ = false; // an Erlang X interval: its blocked share is shown
};

// How many agents below and above the requirement the what-if table goes.
inline constexpr int kWhatIfBelow = 3;
inline constexpr int kWhatIfAbove = 5;

} // namespace planwin
