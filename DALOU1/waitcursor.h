// SPDX-License-Identifier: MIT
// The hourglass over a window for as long as a calculation runs: set when the guard is made,
// back to the default cursor when it goes, whichever way the handler ends, an exception
// included.
#pragma once

#include <QPointer>
#include <QWidget>

class WaitCursor {
public:
    explicit WaitCursor(QWidget *window)
        : window_(window) {
        window_->setCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (window_) window_->unsetCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    QPointer<QWidget> window_;
};
