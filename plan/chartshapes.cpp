// SPDX-License-Identifier: MIT
#include "plan/chartshapes.h"

#include "plan/inputfiles.h"
#include "plan/safetext.h"

#include <filesystem>

namespace plan::shapes {

// Builds single chart shapes from plain coordinates and colours, leaving every field not named
// here at its ChartShape default. A text carries its colour in fill and has no stroke, while a
// line has a stroke and no fill.
ChartShape Text(const char *group, double x, double y, std::string text, double size,
                ChartShape::Anchor anchor, const char *colour) {
    ChartShape s;
    s.kind = ChartShape::Kind::Text;
    s.group = group;
    s.points = {{x, y}};
    s.fill = colour;
    s.text = std::move(text);
    s.fontSize = size;
    s.anchor = anchor;
    return s;
}

ChartShape Line(const char *group, std::vector<ChartPoint> points, const char *colour,
                double width) {
    ChartShape s;
    s.group = group;
    s.points = std::move(points);
    s.stroke = colour;
    s.strokeWidth = width;
    return s;
}

ChartShape Box(const char *group, double x0, double y0, double x1, double y1, const char *fill,
               const char *stroke) {
    ChartShape s;
    s.kind = ChartShape::Kind::Polygon;
    s.group = group;
    // The corners go round the rectangle; listing them in a crossing order would draw a bow tie.
    s.points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    s.fill = fill;
    s.stroke = stroke ? stroke : "";
    return s;
}

std::string TitleFileName(const std::string &source) {
    // An empty result lets the caller append it to a title unconditionally.
    if (source.empty() || source == kStandardInputName) return {};
    return ": " + ReadableText(std::filesystem::path(source).filename().string());
}

} // namespace plan::shapes
