// SPDX-License-Identifier: MIT
#include "plan/chartpng.h"

#include "plan/chartpaint.h"
#include "plan/pngmodule.h"

#include <QGuiApplication>

#include <memory>
#include <type_traits>

namespace plan {

bool RenderChartPng(const ChartDrawing &drawing, std::string &png, std::string &error) {
    std::unique_ptr<QGuiApplication> app;
    if (QGuiApplication::instance() == nullptr) {
        // Painting an image needs no display, and a display platform without one would end
        // the program; the off-screen platform still provides the fonts. The argument
        // outranks a QT_QPA_PLATFORM of the user's.
        static int argc = 3;
        static char name[] = "korvan-plan";
        static char option[] = "-platform";
        static char platform[] = "offscreen";
        static char *argv[] = {name, option, platform, nullptr};
        // Keep Qt's start-up notes (such as a missing XDG_RUNTIME_DIR) off the terminal.
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        app = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(previous);
    }
    return ChartPngBytes(drawing, png, error);
}

} // namespace plan

// The program calls the entry through PngModuleEntry: a signature that drifts from it fails here
// rather than at run time.
static_assert(std::is_same_v<decltype(&korvan_plan_render_chart_png), plan::PngModuleEntry>,
              "the module's entry must have the type korvan-plan calls it with");

extern "C" bool korvan_plan_render_chart_png(const plan::ChartDrawing &drawing, std::string &png,
                                             std::string &error) {
    return plan::RenderChartPng(drawing, png, error);
}
