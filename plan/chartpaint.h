// SPDX-License-Identifier: MIT
// The chart's shapes painted with a QPainter: the one painter of the PNG file, the screen and
// print, so every picture of a plan is drawn alike.
#pragma once

#include "plan/chart.h"

class QPainter;

namespace plan {

// Paints the drawing in its own coordinates (drawing.width by drawing.height); the caller sets
// the painter's transform and render hints and fills the background.
void PaintChart(QPainter &painter, const ChartDrawing &drawing);

} // namespace plan
