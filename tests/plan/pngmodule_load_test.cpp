// SPDX-License-Identifier: MIT
// The module korvan-plan loads at run time paints exactly what the painter linked in paints.
#include "handplan.h"
#include "plan/chartpng.h"
#include "plan/pngmodule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PngModule, LoadedModulePaintsLikeThePainter) {
    plan::Forecast f;
    f.intervalMinutes = 15;
    f.clockTimes = true;
    std::vector<plan::IntervalResult> results;
    for (int i = 0; i < 6; ++i) {
        f.rows.push_back({"09:00", 540 + 15 * i, 60.0f + 7 * i, 200, i + 2});
        results.push_back({0, 9.0 + i, 0, 0, 0, 0, 12.0 + i});
    }
    const plan::ChartDrawing drawing = plan::DrawPlanChart(HandPlan(f, results));
    std::string direct, loaded, error;
    ASSERT_TRUE(plan::RenderChartPng(drawing, direct, error)) << error;
    ASSERT_TRUE(plan::PngModuleRenderer(KORVAN_PNG_MODULE_DIR)(drawing, loaded, error)) << error;
    EXPECT_EQ(loaded.substr(1, 3), "PNG");
    EXPECT_TRUE(loaded == direct);
}

} // namespace
