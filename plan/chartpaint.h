// SPDX-License-Identifier: MIT
// The chart's shapes painted with a QPainter: the one painter of the PNG file, the screen and
// print, so every picture of a plan is drawn alike.
#pragma once

#include "plan/chart.h"

#include <string>

class QImage;
class QPainter;

namespace plan {

// Paints the drawing in its own coordinates (drawing.width by drawing.height); the caller sets
// the painter's transform and render hints and fills the background.
void PaintChart(QPainter &painter, const ChartDrawing &drawing);

// The drawing painted on white at `scale` times its size, antialiased.
QImage ChartImage(const ChartDrawing &drawing, int scale);

// ChartImage at twice the drawing's size, for sharp text, encoded as PNG: the bytes of every
// PNG chart. Needs a QGuiApplication for the fonts. False with a message when encoding fails.
bool ChartPngBytes(const ChartDrawing &drawing, std::string &png, std::string &error);

} // namespace plan
