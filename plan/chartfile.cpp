// SPDX-License-Identifier: MIT
#include "plan/chartfile.h"

#include "plan/commandargs.h"

#include <algorithm>
#include <stdexcept>

namespace plan {
namespace {

// True when text ends in tail, compared without regard to the case of ASCII letters (no locale
// involved); tail is lower case.
bool EndsWith(std::string_view text, std::string_view tail) {
    if (text.size() < tail.size()) return false;
    const std::string_view end = text.substr(text.size() - tail.size());
    return std::equal(end.begin(), end.end(), tail.begin(), [](char c, char lower) {
        return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == lower;
    });
}

} // namespace

std::optional<ChartFormat> ChartFormatOf(std::string_view path) {
    if (EndsWith(path, ".svg")) return ChartFormat::Svg;
    if (EndsWith(path, ".png")) return ChartFormat::Png;
    return std::nullopt;
}

void RefuseUndrawableChart(ChartFormat format, const PngRenderer &png) {
    if (format == ChartFormat::Png && !png)
        throw UsageError("--chart: this build draws SVG only; name a .svg file");
}

std::string ChartFileBytes(const ChartDrawing &drawing, ChartFormat format, const std::string &path,
                           const PngRenderer &png) {
    if (format == ChartFormat::Svg) return ChartSvg(drawing);
    std::string bytes;
    if (std::string error; !png(drawing, bytes, error))
        throw std::runtime_error("cannot draw " + path + ": " + error);
    return bytes;
}

} // namespace plan
