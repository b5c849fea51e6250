// SPDX-License-Identifier: MIT
// Small helpers that give the calculator pages' controls their laid-out settings: label
// colours, group fill, value-field kinds and limits, the tab order, and the labels that name
// each field to a screen reader.
#pragma once

#include "controls.h"
#include "pagecalc/limits.h"
#include "valuefield.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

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
    vf->setRange(-pagecalc::kRealFieldLimit, pagecalc::kRealFieldLimit);
    vf->setFocusPolicy(Qt::ClickFocus);
}

// Where the controls of one row of a group stand. y is the field's top; labels stand 2 pixels
// lower, on the field's text line.
struct RowPlaces {
    QRect label, field, unit;
};

// A label | field | unit row of the Trunks and Agents pages: the label naming the quantity,
// the field, and the label giving its unit.
constexpr RowPlaces rowOfThree(int y) {
    return {QRect(8, y + 2, 120, 17), QRect(136, y, 90, 21), QRect(234, y + 2, 150, 17)};
}

// A field | unit row, the field standing first (the Trunks page's known values).
constexpr RowPlaces rowOfTwo(int y) {
    return {QRect(), QRect(10, y, 90, 21), QRect(108, y + 2, 112, 17)};
}

// The page's tab chain, in the order given.
inline void tabOrder(std::initializer_list<QWidget *> chain) {
    QWidget *previous = nullptr;
    for (QWidget *const w : chain) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// Ties labels to the control they describe: a screen reader reads them as its labels.
inline void tie(QWidget *control, std::initializer_list<QLabel *> labels) {
    for (QLabel *const label : labels)
        label->setBuddy(control);
}

// Names every control under root after the labels tied to it, read left to right as a sighted
// user reads them: the quantity, then its unit in parentheses ("Interval (Minutes)"); a single
// label names its control alone. A page that relabels its rows names them again.
inline void nameAfterLabels(QWidget *root) {
    std::map<QWidget *, std::vector<QLabel *>> labelsOf;
    for (QLabel *const label : root->findChildren<QLabel *>())
        if (label->buddy()) labelsOf[label->buddy()].push_back(label);
    for (auto &[control, labels] : labelsOf) {
        std::sort(labels.begin(), labels.end(),
                  [](const QLabel *a, const QLabel *b) { return a->x() < b->x(); });
        QString name = labels.front()->text();
        QStringList rest;
        for (std::size_t i = 1; i < labels.size(); ++i)
            rest << labels[i]->text();
        if (!rest.isEmpty()) name += QStringLiteral(" (") + rest.join(u' ') + u')';
        control->setAccessibleName(name);
    }
}

} // namespace page

// One label | field | unit row, each control made where it is named: the label names the
// quantity (maroon, aligned to `side`), the unit stands black to the right of the field; both
// are tied to the field.
// KORVAN_ROW(GroupBox1, 22, Qt::AlignLeft, lbtrkKnownTop, "Interval", edTrkMinutes,
//            ValueField::Kind::Integer, lbtrkKnownToprt, "Minutes");
#define KORVAN_ROW(group, y, side, nameLabel, caption, valueField, kind, unitLabel, unitCaption)   \
    do {                                                                                           \
        const page::RowPlaces places = page::rowOfThree(y);                                        \
        page::tint(KORVAN_PLACE(nameLabel, group, places.label, QStringLiteral(caption)),          \
                   page::Tone::Maroon, side);                                                      \
        KORVAN_PLACE(valueField, group, places.field, kind);                                       \
        page::tint(KORVAN_PLACE(unitLabel, group, places.unit, QStringLiteral(unitCaption)),       \
                   page::Tone::Black, Qt::AlignLeft);                                              \
        page::tie(valueField, {nameLabel, unitLabel});                                             \
    } while (false)

// One field | unit row, the unit tied to the field:
// KORVAN_FIELD_ROW(GroupBox2, 22, edTrkCalls, ValueField::Kind::Integer, lbtrkcalls, "Calls");
#define KORVAN_FIELD_ROW(group, y, valueField, kind, unitLabel, unitCaption)                       \
    do {                                                                                           \
        const page::RowPlaces places = page::rowOfTwo(y);                                          \
        KORVAN_PLACE(valueField, group, places.field, kind);                                       \
        page::tint(KORVAN_PLACE(unitLabel, group, places.unit, QStringLiteral(unitCaption)),       \
                   page::Tone::Black, Qt::AlignLeft);                                              \
        page::tie(valueField, {unitLabel});                                                        \
    } while (false)
