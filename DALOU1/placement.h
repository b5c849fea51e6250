// SPDX-License-Identifier: MIT
// Where a window of fixed size goes on a screen.
#pragma once

#include <QPoint>
#include <QRect>

// The top-left corner for a window frame that should stand at frame.topLeft(): that place when
// the whole frame lies inside the available area, otherwise the nearest place where it does. A
// frame larger than the area stands at the area's top or left edge, so that its title bar can
// still be reached.
QPoint placeOnScreen(const QRect &frame, const QRect &available);
