// SPDX-License-Identifier: MIT
#include "seams.h"

#include <QApplication>
#include <QDesktopServices>

namespace seams {
namespace {
// Routes each outside effect through a stored function that the setters replace; while it is
// empty, the call goes to Qt instead.
std::function<void()> &beepFn() {
    static std::function<void()> fn;
    return fn;
}
std::function<bool(const QUrl &)> &openFn() {
    static std::function<bool(const QUrl &)> fn;
    return fn;
}
std::function<QString()> &folderFn() {
    static std::function<QString()> fn;
    return fn;
}
} // namespace

void beep() {
    if (beepFn())
        beepFn()();
    else
        QApplication::beep();
}

bool openUrl(const QUrl &url) {
    // A replacement's false is final: Qt's handler is not tried after it.
    return openFn() ? openFn()(url) : QDesktopServices::openUrl(url);
}

QString programFolder() {
    // Qt can answer this only once the application object exists.
    return folderFn() ? folderFn()() : QCoreApplication::applicationDirPath();
}

void setBeep(std::function<void()> fn) {
    beepFn() = std::move(fn);
}
void setOpenUrl(std::function<bool(const QUrl &)> fn) {
    openFn() = std::move(fn);
}
void setProgramFolder(std::function<QString()> fn) {
    folderFn() = std::move(fn);
}

} // namespace seams
