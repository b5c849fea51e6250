// SPDX-License-Identifier: MIT
#include "art.h"

#include <QImage>
#include <QImageReader>
#include <cmath>

// The pictures are compiled into this static library, whose object files the linker keeps only
// when something names them: this names them, and registers them as the program loads, before
// any picture is read.
[[maybe_unused]] static const bool picturesRegistered = [] {
    Q_INIT_RESOURCE(korvan);
    return true;
}();

namespace art {

namespace {

QString drawingPath(const QString &name, bool twice) {
    return QStringLiteral(":/art/%1%2.bmp").arg(name, twice ? QStringLiteral("@2x") : QString());
}

QString iconPath(int size) {
    return QStringLiteral(":/art/icons/korvan-%1.png").arg(size);
}

// Up to 64 pixels, enough for a task bar at 2x. The window system is sent every size the icon
// has: the 128 and 256 pixel drawings would add a third of a megabyte to start-up. Launchers
// take the large sizes from the installed icon theme.
constexpr int iconSizes[] = {16, 32, 48, 64};

// A compiled-in picture read with Qt's built-in reader of its format ("bmp", "png"). Without a
// format, or with format detection on, the reader would first load every image plugin to ask
// whether it reads the file.
QImage readImage(const QString &path, const char *format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QPixmap picture(Picture which, qreal ratio) {
    const QString name =
        which == Picture::Header ? QStringLiteral("header") : QStringLiteral("tile");
    if (ratio <= 1) return QPixmap::fromImage(readImage(drawingPath(name, false), "bmp"));
    QImage image = readImage(drawingPath(name, true), "bmp");
    if (ratio != 2) {
        const QSize size(qRound(image.width() / 2.0 * ratio), qRound(image.height() / 2.0 * ratio));
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

QIcon programIcon() {
    QIcon icon;
    for (const int size : iconSizes)
        icon.addPixmap(QPixmap::fromImage(readImage(iconPath(size), "png")));
    return icon;
}

} // namespace art
