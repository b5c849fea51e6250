// SPDX-License-Identifier: MIT
#include "picklist.h"

#include "accessible.h"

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
