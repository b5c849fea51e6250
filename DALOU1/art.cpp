// SPDX-License-Identifier: MIT
#include "art.h"

#include "preload.h"

#include <QImage>
#include <QImageReader>
#include <cmath>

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

// A picture decoded ahead when it was, else read here.
QImage startPicture(const QString &path, const char *format) {
    QImage image = preload::picture(path);
    return image.isNull() ? readImage(path, format) : image;
}

} // namespace

// Without a format, or with format detection on, the reader would first load every image
// plugin to ask whether it reads the file.
QImage readImage(const QString &path, const char *format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

std::vector<Resource> startPictures() {
    std::vector<Resource> list;
    for (const int size : iconSizes)
        list.push_back({iconPath(size), "png"});
    for (const char *name : {"header", "tile"})
        list.push_back({drawingPath(QString::fromLatin1(name), false), "bmp"});
    return list;
}

QPixmap picture(Picture which, qreal ratio) {
    const QString name =
        which == Picture::Header ? QStringLiteral("header") : QStringLiteral("tile");
    if (ratio <= 1) return QPixmap::fromImage(startPicture(drawingPath(name, false), "bmp"));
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
        icon.addPixmap(QPixmap::fromImage(startPicture(iconPath(size), "png")));
    return icon;
}

void loadImagePlugins() {
    // The frame the style itself reads; any picture would do, but this one is read anyway.
    QImageReader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"))
        .read();
}

} // namespace art
