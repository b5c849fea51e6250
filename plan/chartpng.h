// SPDX-License-Identifier: MIT
// Painting the chart into a PNG image with Qt's raster painter.
#pragma once

#include "plan/chart.h"

#include <string>

namespace plan {

// Paints the drawing at twice its size for sharp text and encodes it as PNG. Needs a
// QGuiApplication for fonts; creates an off-screen one when none exists. False with a
// message when encoding fails.
bool RenderChartPng(const ChartDrawing &drawing, std::string &png, std::string &error);

} // namespace plan

// RenderChartPng as the module's entry for korvan-plan (see pngmodule.h).
extern "C" bool korvan_plan_render_chart_png(const plan::ChartDrawing &drawing, std::string &png,
                                             std::string &error);
