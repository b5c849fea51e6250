// SPDX-License-Identifier: MIT
// The plan's chart on screen: the drawing that korvan-plan --chart writes, painted by the one
// chart painter and scaled to the widget; a click or the arrow keys pick an interval, which is
// marked.
#pragma once

#include "plan/chart.h"

#include <QWidget>

#include <memory>

namespace planwin {

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget *parent = nullptr);

    void setDrawing(std::shared_ptr<const plan::ChartDrawing> drawing);
    // The interval marked; -1: none.
    void setMarkedInterval(int interval);
    int markedInterval() const { return marked_; }
    // The interval under a point of the widget; -1 outside the plot.
    int intervalAt(const QPointF &point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void intervalPicked(int interval);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTransform drawingToWidget() const;

    std::shared_ptr<const plan::ChartDrawing> drawing_;
    int marked_ = -1;
};

} // namespace planwin
