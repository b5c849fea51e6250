// SPDX-License-Identifier: MIT
#include "linklabel.h"

#include "accessible.h"
#include "seams.h"

#include "korvan_version.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QUrl>

namespace {
// The shell's open takes at most this many characters of a target.
constexpr int maxTargetLength = 1023;
constexpr int highlightTickMs = 100;

// The absolute path of a local target: in the working directory, else in the documentation
// folder of the install, found from the program's folder so that a moved install still finds
// it; empty when it is in neither.
QString localFile(const QString &target) {
    const QDir installed(
        QDir::cleanPath(seams::programFolder() + QStringLiteral("/" KORVAN_DOCDIR_FROM_BINDIR)));
    for (const QDir &dir : {QDir::current(), installed}) {
        const QFileInfo file(dir, target);
        if (file.isFile()) return file.absoluteFilePath();
    }
    return {};
}
} // namespace

LinkLabel::LinkLabel(const QString &caption, QWidget *parent)
    : QLabel(caption, parent) {
    installAccessibleInterfaces();
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    timer_.setInterval(highlightTickMs);
    connect(&timer_, &QTimer::timeout, this, &LinkLabel::checkPointer);
}

void LinkLabel::setURL(const QString &url, Target target) {
    url_ = url;
    target_ = target;
}

QColor LinkLabel::textColor() const {
    return palette().color(QPalette::WindowText);
}

void LinkLabel::setTextColor(const QColor &colour) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

void LinkLabel::activate() {
    if (!url_.isEmpty() && !open(url_.left(maxTargetLength))) seams::beep();
    emit clicked();
}

bool LinkLabel::open(const QString &target) const {
    if (target_ == Target::LocalFile) {
        // The desktop opener reports success for a missing file and fails later, out of
        // sight: check the file first.
        const QString file = localFile(target);
        return !file.isEmpty() && seams::openUrl(QUrl::fromLocalFile(file));
    }
    const QUrl url(target.contains(QStringLiteral("://")) ? target
                                                          : QStringLiteral("https://") + target,
                   QUrl::StrictMode);
    return url.isValid() && seams::openUrl(url);
}

// A label that can take the focus keeps a rich-text editor of its caption, made when it is
// polished or focused; the link paints its caption itself, so it skips both (the editor's
// document costs more than all the window's other labels together).
bool LinkLabel::event(QEvent *event) {
    if (event->type() == QEvent::Polish) return QFrame::event(event);
    return QLabel::event(event);
}

void LinkLabel::focusInEvent(QFocusEvent *event) {
    QFrame::focusInEvent(event);
}

void LinkLabel::mouseMoveEvent(QMouseEvent *event) {
    if (!timer_.isActive()) {
        if (!normalKept_) {
            normal_ = textColor();
            normalKept_ = true;
        }
        setTextColor(highlight_);
        timer_.start();
    }
    QLabel::mouseMoveEvent(event);
}

// Pressing and releasing over the link makes a click; the press is taken so that the release
// comes here and not to the parent.
void LinkLabel::mousePressEvent(QMouseEvent *event) {
    event->setAccepted(event->button() == Qt::LeftButton);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
    else
        QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent *event) {
    const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                       event->key() == Qt::Key_Space;
    if (press &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

// The caption drawn as a label draws plain text, framed while the keyboard focus is on the
// link. A label that can take the focus would lay its caption out as a rich-text document
// instead, a pixel higher.
void LinkLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    drawFrame(&painter);
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) |
                      (layoutDirection() == Qt::LeftToRight ? Qt::TextForceLeftToRight
                                                            : Qt::TextForceRightToLeft);
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(),
                          foregroundRole());
    if (!hasFocus()) return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void LinkLabel::checkPointer() {
    if (rect().contains(mapFromGlobal(QCursor::pos()))) return;
    timer_.stop();
    setTextColor(normal_);
    update();
}
