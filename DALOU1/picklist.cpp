// SPDX-License-Identifier: MIT
#include "picklist.h"

#include "accessible.h"

#include <QAbstractItemView>

// Turns a combo box into a pick-only list, relaying Qt's activated signal, which setCurrentIndex()
// never raises.
PickList::PickList(QWidget *parent)
    : QComboBox(parent) {
    installAccessibleInterfaces();
    setEditable(false);
    connect(this, &QComboBox::activated, this, &PickList::userChanged);
}

int PickList::ItemIndex() const {
    return currentIndex();
}

void PickList::setItemIndex(int index) {
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void PickList::showPopup() {
    // Copied at each opening, so palette changes made since the last one show too.
    view()->setPalette(palette());
    if (QWidget *const frame = view()->parentWidget()) frame->setPalette(palette());
    QComboBox::showPopup();
}
