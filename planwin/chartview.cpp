// SPDX-License-Identifier: MIT
#include "chartview.h"

#include "plan/chartpaint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace planwin {

// Paints a shared, read-only chart drawing scaled to fit the widget, and turns clicks and the Left
// and Right keys into picked intervals. Painting and hit-testing both go through drawingToWidget,
// so a click lands on the interval seen under it. Picks are only emitted: the input handlers leave
// marked_ alone, and the band moves once setMarkedInterval is called.
ChartView::ChartView(QWidget *parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartView::setDrawing(std::shared_ptr<const plan::ChartDrawing> drawing) {
    drawing_ = std::move(drawing);
    // The drawing's own title and description, as the SVG's <title> and <desc> give them.
    setAccessibleName(drawing_ && !drawing_->title.empty() ? QString::fromStdString(drawing_->title)
                                                           : tr("Chart"));
    setAccessibleDescription(drawing_ ? QString::fromStdString(drawing_->description) : QString());
    update();
}

void ChartView::setMarkedInterval(int interval) {
    if (interval == marked_) return;
    marked_ = interval;
    update();
}

QSize ChartView::sizeHint() const {
    return {500, 265};
}

QSize ChartView::minimumSizeHint() const {
    return {240, 127};
}

QTransform ChartView::drawingToWidget() const {
    const double dw = drawing_ ? drawing_->width : 1000, dh = drawing_ ? drawing_->height : 530;
    // The smaller ratio keeps the proportions, and the spare room is split evenly: a 1000 by 530
    // drawing in a 500 by 530 widget gets scale 0.5 and 132.5 pixels above and below.
    const double scale = std::min(width() / dw, height() / dh);
    QTransform t;
    // Translate must come before scale: Qt applies the later call to a point first, so the offset
    // stays in widget pixels.
    t.translate((width() - dw * scale) / 2, (height() - dh * scale) / 2);
    t.scale(scale, scale);
    return t;
}

int ChartView::intervalAt(const QPointF &point) const {
    if (!drawing_ || drawing_->plot.slotCount == 0) return -1;
    const QPointF at = drawingToWidget().inverted().map(point);
    const plan::ChartPlotArea &plot = drawing_->plot;
    // The right edge is excluded because a point on it would give slotCount, one past the last
    // interval.
    if (at.x() < plot.left || at.x() >= plot.right || at.y() < plot.top || at.y() > plot.bottom)
        return -1;
    const double slot = (plot.right - plot.left) / static_cast<double>(plot.slotCount);
    // With left 100, right 900 and 8 slots, a slot is 100 wide, so x = 350 gives interval 2.
    return static_cast<int>(std::floor((at.x() - plot.left) / slot));
}

void ChartView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!drawing_ || drawing_->shapes.empty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         tr("The chart appears once the forecast has a plan."));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setTransform(drawingToWidget());
    // The drawing's colours are made for paper: it keeps its white ground in a dark palette.
    painter.fillRect(QRectF(0, 0, drawing_->width, drawing_->height), Qt::white);
    plan::PaintChart(painter, *drawing_);
    // Out of date (its rows or goals have a fault since): veiled, as a disabled table greys.
    if (!isEnabled())
        painter.fillRect(QRectF(0, 0, drawing_->width, drawing_->height),
                         QColor(128, 128, 128, 110));
    const plan::ChartPlotArea &plot = drawing_->plot;
    // setDrawing keeps marked_, so a shorter drawing can leave it out of range; no band is drawn
    // then.
    if (marked_ >= 0 && static_cast<std::size_t>(marked_) < plot.slotCount) {
        const double slot = (plot.right - plot.left) / static_cast<double>(plot.slotCount);
        // At least two pixels wide, so one interval of a year still shows.
        const double wide = std::max(slot, 2.0 / painter.transform().m11());
        // Centred on the slot, so a widened band spills equally over both neighbours.
        const QRectF band(plot.left + slot * marked_ + slot / 2 - wide / 2, plot.top, wide,
                          plot.bottom - plot.top);
        painter.fillRect(band, QColor(0, 0, 0, 40));
        // Width 0 is a cosmetic pen, one pixel wide at any scale.
        painter.setPen(QPen(QColor(0, 0, 0, 160), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(band);
    }
    if (hasFocus()) {
        // Back to widget coordinates, so the focus frame follows the widget's edge, not the
        // drawing's.
        painter.resetTransform();
        QPen pen(palette().color(QPalette::Highlight), 2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void ChartView::mousePressEvent(QMouseEvent *event) {
    const int interval = intervalAt(event->position());
    if (interval >= 0) emit intervalPicked(interval);
    QWidget::mousePressEvent(event);
}

void ChartView::keyPressEvent(QKeyEvent *event) {
    if (!drawing_ || drawing_->plot.slotCount == 0 ||
        (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right))
        return QWidget::keyPressEvent(event);
    const int last = static_cast<int>(drawing_->plot.slotCount) - 1;
    const int step = event->key() == Qt::Key_Left ? -1 : 1;
    // With nothing marked, either key picks interval 0; at an end the same interval is emitted
    // again.
    emit intervalPicked(std::clamp(marked_ < 0 ? 0 : marked_ + step, 0, last));
}

} // namespace planwin
