// SPDX-License-Identifier: MIT
// The PNG painter as a module loaded at run time: korvan-plan starts without QtGui and its
// libraries, and loads them only when a PNG chart is drawn.
#pragma once

#include "plan/chart.h"
#include "plan/cli.h"

#include <string>

namespace plan {

// File name of the module.
inline constexpr const char *kPngModuleName = "libkorvan-plan-png.so";

// The C entry the module exports: RenderChartPng (chartpng.h) under a name dlsym can find.
inline constexpr const char *kPngModuleEntry = "korvan_plan_render_chart_png";
// chartpng.cpp checks the entry it defines against this type.
using PngModuleEntry = bool (*)(const ChartDrawing &drawing, std::string &png, std::string &error);

// A renderer that loads the module from folder on its first use and keeps it loaded for the
// process. A relative folder is taken from the running program's own folder, so the program
// finds its module wherever it is installed. When the module cannot be loaded or lacks its
// entry, the renderer fails with a message naming the module file and the loader's reason.
PngRenderer PngModuleRenderer(const std::string &folder);

} // namespace plan
