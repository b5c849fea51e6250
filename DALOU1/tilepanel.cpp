// SPDX-License-Identifier: MIT
#include "tilepanel.h"

#include <QPainter>

TilePanel::TilePanel(QWidget *parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void TilePanel::setBitmap(const QPixmap &bitmap) {
    m_bitmap = bitmap.copy();
    update();
}

void TilePanel::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    if (m_bitmap.isNull())
        return;
    QPainter p(this);
    p.drawTiledPixmap(rect(), m_bitmap);
}
