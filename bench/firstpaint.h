// SPDX-License-Identifier: MIT
// Ends the process once the program's first paint has been drawn and flushed, so that a whole
// process, timed from outside, measures start-up to first paint; the tearing down that a normal
// exit adds is left out for both programs alike.
#pragma once

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>

class QuitAtFirstPaint : public QObject {
public:
    // Watches every widget: a window covered by an opaque child gets no paint of its own.
    QuitAtFirstPaint() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Queued: runs once the whole window has been drawn and flushed; sync() waits until the
        // window system has taken everything sent to it.
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                QGuiApplication::sync();
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};
