// SPDX-License-Identifier: MIT
// What korvan's charts are drawn with: the inks they share, and a text, a line and a box each
// as one chart shape, in pixels of the drawing.
#pragma once

#include "plan/chart.h"

#include <string>
#include <vector>

namespace plan::shapes {

inline constexpr const char *kInk = "#222222";          // text, ticks and the frame
inline constexpr const char *kSubtleInk = "#444444";    // the lines under a title
inline constexpr const char *kGrid = "#dddddd";         // rules behind the series
inline constexpr const char *kMiddleDot = " \xC2\xB7 "; // between the parts of a line of text

// A text whose baseline is anchored at (x, y), size its font's in pixels, filled with colour.
ChartShape Text(const char *group, double x, double y, std::string text, double size,
                ChartShape::Anchor anchor, const char *colour = kInk);

// An open line through the points, `width` pixels wide.
ChartShape Line(const char *group, std::vector<ChartPoint> points, const char *colour,
                double width);

// A rectangle with corners (x0, y0) and (x1, y1), filled, and outlined unless stroke is nullptr.
ChartShape Box(const char *group, double x0, double y0, double x1, double y1, const char *fill,
               const char *stroke);

// What a chart's title adds to name the file it shows: ": " and the file's own name, made
// readable; nothing for no name or standard input (kStandardInputName), which has none worth
// showing.
std::string TitleFileName(const std::string &source);

} // namespace plan::shapes
