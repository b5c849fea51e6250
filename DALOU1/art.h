// SPDX-License-Identifier: MIT
// The window's pictures and the program icon, read from the compiled-in resources. They are
// BMP and PNG files, whose readers are built into Qt: no image plugin is loaded to show them.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <vector>

namespace art {

enum class Picture { Header, Tile };

// The picture for a screen of the given device pixel ratio, at the size of its 1x drawing in
// device-independent pixels. Above 1x it comes from the drawing at twice the pixels, as drawn
// at 2x and smoothly resampled at other ratios, so that it stays sharp.
QPixmap picture(Picture which, qreal ratio);

// The program icon at 16, 32, 48 and 64 pixels, the drawings of the desktop entry's icon.
QIcon programIcon();

// A compiled-in picture and the format of its built-in reader.
struct Resource {
    QString path;
    const char *format;
};

// The pictures every start shows on a 1x screen: the program icon's drawings, the header and
// the page tile. They may be decoded ahead, on another thread (see preload.h).
std::vector<Resource> startPictures();

// Reads a resource with the built-in reader of its format; safe on any thread.
QImage readImage(const QString &path, const char *format);

// Loads the image plugins, as reading a picture without a format does. The Fusion style reads
// its group-box frame so at the first paint; done on another thread before, it costs nothing
// there.
void loadImagePlugins();

} // namespace art
