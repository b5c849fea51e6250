// SPDX-License-Identifier: MIT
// A pick-only drop-down list. ItemIndex set from code raises no change; the user's choice
// emits userChanged().
#pragma once

#include <QComboBox>

class PickList : public QComboBox {
    Q_OBJECT
public:
    explicit PickList(QWidget *parent = nullptr);
    // Selected 0-based position, -1 when none.
    int ItemIndex() const;
    // A position outside the items selects nothing (reads back -1). Emits no userChanged().
    void setItemIndex(int index);
    // The drop-down list, a window of its own, shows in the list's colours, not the desktop's.
    void showPopup() override;

signals:
    void userChanged();
};
