// SPDX-License-Identifier: MIT
// A panel that paints its colour with a one-pixel raised edge, then tiles its bitmap over it
// from the top-left corner.
#pragma once

#include <QFrame>
#include <QPixmap>

class TilePanel : public QFrame {
    Q_OBJECT
public:
    explicit TilePanel(QWidget *parent = nullptr);
    const QPixmap &Bitmap() const { return bitmap_; }
    // Takes a copy of the bitmap and redraws the panel and its children.
    void setBitmap(const QPixmap &bitmap);
    // The plain colour under the edge and the tiles.
    void setColor(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap bitmap_;
};
