// SPDX-License-Identifier: MIT
#include "notebookstyle.h"

#include <QApplication>
#include <QPainter>
#include <QPolygonF>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>

namespace {

const QColor lit(0xff, 0xff, 0xff);
const QColor shaded(0x80, 0x80, 0x80);
const QColor face(0xc0, 0xc0, 0xc0);

// The pane's frame: the face, then the shaded borders (right and bottom) and over them the lit
// ones (top and left). The top is mitred into the right border; the one-pixel left border runs
// the pane's full height.
void drawPane(QPainter *painter, const QRectF &r) {
    using S = NotebookStyle;
    const qreal l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    const qreal innerLeft = l + S::kLeft, innerTop = t + S::kTop;
    const qreal innerRight = rt - S::kRight, innerBottom = b - S::kBottom;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->fillRect(r, face);
    painter->setBrush(shaded);
    painter->drawPolygon(QPolygonF{{rt, t},
                                   {rt, b},
                                   {l, b},
                                   {innerLeft, innerBottom},
                                   {innerRight, innerBottom},
                                   {innerRight, innerTop}});
    painter->setBrush(lit);
    painter->drawPolygon(QPolygonF{
        {l, b}, {l, t}, {rt, t}, {innerRight, innerTop}, {innerLeft, innerTop}, {innerLeft, b}});
    painter->restore();
}

} // namespace

void NotebookStyle::apply(QTabWidget *notebook) {
    // A style of the same kind as the application's: the proxy owns its base, so it cannot
    // share the application's own.
    auto *style = new NotebookStyle;
    style->setBaseStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(notebook);
    notebook->setStyle(style);
}

void NotebookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const {
    if (element == PE_FrameTabWidget) {
        drawPane(painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QRect NotebookStyle::subElementRect(SubElement element, const QStyleOption *option,
                                    const QWidget *widget) const {
    const auto *frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option);
    if (frame && (element == SE_TabWidgetTabPane || element == SE_TabWidgetTabContents)) {
        // The pane starts right under the tabs, which stand on its top edge.
        const int tabs = frame->tabBarSize.height();
        const QRect pane(0, tabs, frame->rect.width(), frame->rect.height() - tabs);
        return element == SE_TabWidgetTabPane ? pane
                                              : pane.adjusted(kLeft, kTop, -kRight, -kBottom);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}
