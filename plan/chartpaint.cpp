// SPDX-License-Identifier: MIT
#include "plan/chartpaint.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace plan {
namespace {

// Turns a laid-out chart into pictures: the shapes become QPainter calls in drawing coordinates,
// made in list order, so later shapes cover earlier ones. PaintChart works on whatever painter it
// is given, ChartImage supplies one over a white image with its transform scaled, and
// ChartPngBytes encodes that image in memory. Pen and brush are set afresh for each shape, so no
// colour carries over from the one before.
QPolygonF Polygon(const std::vector<ChartPoint> &points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const auto &p : points)
        polygon << QPointF(p.x, p.y);
    return polygon;
}

void PaintShape(QPainter &painter, const ChartShape &s) {
    QPen pen(Qt::NoPen);
    if (!s.stroke.empty()) {
        pen = QPen(QColor(QString::fromStdString(s.stroke)), s.strokeWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        // Qt counts dash lengths in pen widths, so dividing by the width keeps dashes 7 and gaps 4
        // drawing units long: at width 2 the pattern is 3.5 and 2. A dashed shape needs a width
        // above zero.
        if (s.dashed) pen.setDashPattern({7.0 / s.strokeWidth, 4.0 / s.strokeWidth});
    }
    painter.setPen(pen);
    painter.setBrush(s.fill.empty() ? QBrush(Qt::NoBrush)
                                    : QBrush(QColor(QString::fromStdString(s.fill))));
    switch (s.kind) {
    case ChartShape::Kind::Polyline:
        painter.drawPolyline(Polygon(s.points));
        break;
    case ChartShape::Kind::Polygon:
        painter.drawPolygon(Polygon(s.points));
        break;
    case ChartShape::Kind::Text: {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(static_cast<int>(s.fontSize));
        font.setBold(s.bold);
        painter.setFont(font);
        // drawText takes its colour from the pen, so a text's fill replaces the pen made from
        // stroke above.
        painter.setPen(QColor(QString::fromStdString(s.fill)));
        const QString text = QString::fromStdString(s.text);
        const double width = QFontMetricsF(font).horizontalAdvance(text);
        const double shift = s.anchor == ChartShape::Anchor::Start    ? 0
                             : s.anchor == ChartShape::Anchor::Middle ? width / 2
                                                                      : width;
        painter.save();
        // The origin moves to the anchor before the turn, so the shift runs along the baseline of
        // vertical text too: a centred text 80 wide starts 40 back from its point.
        painter.translate(s.points.front().x, s.points.front().y);
        if (s.vertical) painter.rotate(-90);
        painter.drawText(QPointF(-shift, 0), text);
        painter.restore();
        break;
    }
    }
}

} // namespace

void PaintChart(QPainter &painter, const ChartDrawing &drawing) {
    for (const auto &shape : drawing.shapes)
        PaintShape(painter, shape);
}

QImage ChartImage(const ChartDrawing &drawing, int scale) {
    QImage image(static_cast<int>(drawing.width) * scale, static_cast<int>(drawing.height) * scale,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        PaintChart(painter, drawing);
    }
    return image;
}

bool ChartPngBytes(const ChartDrawing &drawing, std::string &png, std::string &error) {
    constexpr int kScale = 2;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!ChartImage(drawing, kScale).save(&buffer, "PNG")) {
        error = "the PNG encoder failed";
        return false;
    }
    png.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

} // namespace plan
