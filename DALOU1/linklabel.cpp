// SPDX-License-Identifier: MIT
#include "linklabel.h"

#include "seams.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>

namespace {
// The shell's open takes at most this many characters of a target.
constexpr int maxTargetLength = 1023;
constexpr int highlightTickMs = 100;
} // namespace

LinkLabel::LinkLabel(const QString &caption, QWidget *parent)
    : QLabel(caption, parent) {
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
        const QFileInfo file(QDir::current(), target);
        return file.isFile() && seams::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
    const QUrl url(target.contains(QStringLiteral("://")) ? target
                                                          : QStringLiteral("https://") + target,
                   QUrl::StrictMode);
    return url.isValid() && seams::openUrl(url);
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

void LinkLabel::checkPointer() {
    if (rect().contains(mapFromGlobal(QCursor::pos()))) return;
    timer_.stop();
    setTextColor(normal_);
    update();
}
