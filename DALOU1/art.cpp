// SPDX-License-Identifier: MIT
#include "art.h"

#include <QImage>
#include <QImageReader>
#include <cmath>

namespace {

// Reads a resource with the built-in reader of its format. Without a format, or with format
// detection on, the reader would first load every image plugin to ask whether it reads the file.
QImage readImage(const QString &path, const char *format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

namespace art {

QPixmap picture(Picture which, qreal ratio) {
    const QString name =
        which == Picture::Header ? QStringLiteral("header") : QStringLiteral("tile");
    if (ratio <= 1)
        return QPixmap::fromImage(readImage(QStringLiteral(":/art/%1.bmp").arg(name), "bmp"));
    QImage image = readImage(QStringLiteral(":/art/%1@2x.bmp").arg(name), "bmp");
    if (ratio != 2) {
        const QSize size(qRound(image.width() / 2.0 * ratio), qRound(image.height() / 2.0 * ratio));
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

QIcon programIcon() {
    QIcon icon;
    // Up to 64 pixels, enough for a task bar at 2x. The window system is sent every size the
    // icon has: the 128 and 256 pixel drawings would add a third of a megabyte to start-up.
    // Launchers take the large sizes from the installed icon theme.
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(
            readImage(QStringLiteral(":/art/icons/korvan-%1.png").arg(size), "png")));
    return icon;
}

} // namespace art
