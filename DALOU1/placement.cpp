// SPDX-License-Identifier: MIT
#include "placement.h"

#include <algorithm>

QPoint placeOnScreen(const QRect &frame, const QRect &available) {
    // Pulled back over the right and bottom edges first, then never past the left and top.
    const int left =
        std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    const int top =
        std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    return {left, top};
}
