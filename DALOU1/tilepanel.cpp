// SPDX-License-Identifier: MIT
#include "tilepanel.h"

#include <QPainter>

TilePanel::TilePanel(QWidget *parent)
    : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
}

void TilePanel::setBitmap(const QPixmap &bitmap) {
    bitmap_ = bitmap.copy();
    update();
}

void TilePanel::setColor(const QColor &colour) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

void TilePanel::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    if (bitmap_.isNull()) return;
    // Whole copies from the top-left corner over the edge too; the right and bottom copies
    // are clipped by the panel.
    QPainter p(this);
    p.drawTiledPixmap(rect(), bitmap_, QPoint(0, 0));
}
