// SPDX-License-Identifier: MIT
// A chart as a file: its format by the file name's ending, and its bytes in that format.
#pragma once

#include "plan/chart.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plan {

// Renders a chart drawing as PNG bytes; false with a message when it cannot.
using PngRenderer = std::function<bool(const ChartDrawing &, std::string &png, std::string &error)>;

enum class ChartFormat { Svg, Png };

// The format a chart file's name asks for by its ending in any case, .svg or .png; none for
// another ending.
std::optional<ChartFormat> ChartFormatOf(std::string_view path);

// Refuses a PNG chart in a build without a PNG renderer: throws UsageError before anything is
// read or written.
void RefuseUndrawableChart(ChartFormat format, const PngRenderer &png);

// The bytes of a chart file: the SVG document, or the PNG that `png` renders. Throws
// std::runtime_error "cannot draw <path>: <reason>" when the renderer fails.
std::string ChartFileBytes(const ChartDrawing &drawing, ChartFormat format, const std::string &path,
                           const PngRenderer &png);

} // namespace plan
