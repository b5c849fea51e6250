// SPDX-License-Identifier: MIT
// The window's pictures and the program icon, read from the compiled-in resources. They are
// BMP and PNG files, whose readers are built into Qt: no image plugin is loaded to show them.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace art {

enum class Picture { Header, Tile };

// The picture for a screen of the given device pixel ratio, at the size of its 1x drawing in
// device-independent pixels. Above 1x it comes from the drawing at twice the pixels, as drawn
// at 2x and smoothly resampled at other ratios, so that it stays sharp.
QPixmap picture(Picture which, qreal ratio);

// The program icon at 16, 32, 48 and 64 pixels, the drawings of the desktop entry's icon.
QIcon programIcon();

} // namespace art
