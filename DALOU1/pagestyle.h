// SPDX-License-Identifier: MIT
// Small helpers that give the calculator pages' controls their laid-out settings: label
// colours, group fill, value-field kinds and limits, and the tab order.
#pragma once

#include "valuefield.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <initializer_list>

namespace page {

// Maroon names a quantity; black gives a unit or names the field beside it.
enum class Tone { Maroon, Black };

inline QColor colour(Tone tone) {
    return tone == Tone::Maroon ? QColor(0x80, 0, 0) : Qt::black;
}

inline void tint(QWidget *w, Tone tone) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour(tone));
    pal.setColor(QPalette::ButtonText, colour(tone));
    w->setPalette(pal);
}

inline void tint(QLabel *l, Tone tone, Qt::Alignment horizontal) {
    tint(static_cast<QWidget *>(l), tone);
    l->setAlignment(horizontal | Qt::AlignVCenter);
}

// Only the pixel height changes; the family comes from the window.
inline void pixelHeight(QWidget *w, int pixels) {
    QFont f;
    f.setPixelSize(pixels);
    w->setFont(f);
}

// Group boxes are drawn in the button face over the tiled page background.
inline void fillGroup(QGroupBox *g) {
    g->setAutoFillBackground(true);
    g->setBackgroundRole(QPalette::Window);
}

// Pick-only lists show their selection on white, as entry fields do.
inline void whiteList(QWidget *list) {
    QPalette pal = list->palette();
    pal.setColor(QPalette::Button, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    list->setPalette(pal);
}

inline void integerEntry(ValueField *vf, int places, int high) {
    vf->setDigitPlaces(places);
    vf->setRange(0, high);
}

inline void retryEntry(ValueField *vf) {
    vf->setDigitPlaces(4);
    vf->setRange(0, 100);
}

inline void realEntry(ValueField *vf, double low, double high) {
    vf->setDecimalPlaces(2);
    vf->setRange(low, high);
}

// Read-only result: reachable by a click (to copy), never by Tab.
inline void result(ValueField *vf, int decimals) {
    vf->setDecimalPlaces(decimals);
    vf->setRange(-1.7e38, 1.7e38);
    vf->setFocusPolicy(Qt::ClickFocus);
}

// The page's tab chain, in the order given.
inline void tabOrder(std::initializer_list<QWidget *> chain) {
    QWidget *previous = nullptr;
    for (QWidget *const w : chain) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace page
