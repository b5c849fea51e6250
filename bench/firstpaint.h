// SPDX-License-Identifier: MIT
// Ends the event loop once the program's first paint has been drawn, so that a whole process,
// timed from outside, measures start-up to first paint.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

class QuitAtFirstPaint : public QObject {
public:
    // Watches every widget: a window covered by an opaque child gets no paint of its own.
    QuitAtFirstPaint() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Queued: the loop ends once the whole window has been drawn and flushed.
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};
