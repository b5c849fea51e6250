// SPDX-License-Identifier: MIT
// Creates a control with its parent, objectName, colours and geometry in one call, so that no
// control's name is typed twice.
#pragma once

#include "windowpalette.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <type_traits>
#include <utility>

// make<QLabel>(parent, "lbtrkcalls", {x, y, w, h}, "Calls") == new QLabel("Calls", parent), named.
// The control takes the window's own light palette, unless it chose its colours itself (the
// value fields build theirs on the same palette). Screen readers are told what the user reads:
// a caption names its own control, and a field is named after its labels by the page.
template <class W, class... Args>
W *make(QWidget *parent, const char *name, const QRect &geometry, Args &&...args) {
    auto *w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    if (!w->testAttribute(Qt::WA_SetPalette)) w->setPalette(windowPalette());
    w->setGeometry(geometry);
    return w;
}

// Member pointer and control in one step: KORVAN_PLACE(lbtrkcalls, parent, {..}, "Calls").
#define KORVAN_PLACE(member, parent, geometry, ...)                                                \
    (member = make<std::remove_pointer_t<decltype(member)>>(parent, #member,                       \
                                                            geometry __VA_OPT__(, ) __VA_ARGS__))
