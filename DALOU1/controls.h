// SPDX-License-Identifier: MIT
// Creates a control with its parent, objectName, accessible name and geometry in one call,
// so that no control's name is typed twice.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <type_traits>
#include <utility>

// make<QLabel>(parent, "lbtrkcalls", {x, y, w, h}, "Calls") == new QLabel("Calls", parent), named.
template <class W, class... Args>
W *make(QWidget *parent, const char *name, const QRect &geometry, Args &&...args) {
    auto *w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

// Member pointer and control in one step: KORVAN_PLACE(lbtrkcalls, parent, {..}, "Calls").
#define KORVAN_PLACE(member, parent, geometry, ...)                                                \
    (member = make<std::remove_pointer_t<decltype(member)>>(parent, #member,                       \
                                                            geometry __VA_OPT__(, ) __VA_ARGS__))
