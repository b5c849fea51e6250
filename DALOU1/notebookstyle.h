// SPDX-License-Identifier: MIT
// The notebook's pane: a classic raised frame around the pages, drawn by a style given to the
// notebook alone, so that the pages' controls keep the application's own style.
#pragma once

#include <QProxyStyle>

class QTabWidget;

class NotebookStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Borders of the pane: white on the lit sides, grey on the shaded ones. Each page is left
    // 416 x 365 inside the notebook's 419 x 390 under tabs 20 pixels high.
    static constexpr int kLeft = 1, kTop = 2, kRight = 2, kBottom = 3;

    // Gives the notebook the style; the style belongs to the notebook and goes with it.
    static void apply(QTabWidget *notebook);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;

private:
    NotebookStyle() = default;
};
