// SPDX-License-Identifier: MIT
// The PNG chart: a real image of the drawing's size with the series painted in their colours.
#include "handplan.h"
#include "plan/chartpng.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RenderChartPng, PaintsTheSeriesIntoAPng) {
    plan::Forecast f;
    f.source = "day.csv";
    f.intervalMinutes = 30;
    f.clockTimes = true;
    std::vector<plan::IntervalResult> results;
    for (int i = 0; i < 8; ++i) {
        f.rows.push_back({"08:00", 480 + 30 * i, 100.0f + 10 * i, 180, i + 2});
        results.push_back({10.0 + i, 14.0 + i, 0, 0, 0, 0, 19.0 + i});
    }
    plan::PlanOptions options;
    options.shrinkagePercent = 25;
    std::string png, error;
    ASSERT_TRUE(
        plan::RenderChartPng(plan::DrawPlanChart(HandPlan(f, results, options)), png, error))
        << error;
    ASSERT_EQ(png.substr(1, 3), "PNG");
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar *>(png.data()),
                                   static_cast<int>(png.size()), "PNG"));
    EXPECT_EQ(image.size(), QSize(2000, 1060));
    // The calls area and the workload, required and scheduled lines each leave their colour.
    bool area = false, workload = false, required = false, scheduled = false;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y) & 0xffffff;
            area |= c == 0xa6cee3;
            workload |= c == 0x7570b3;
            required |= c == 0xd95f02;
            scheduled |= c == 0x1b7837;
        }
    EXPECT_TRUE(area);
    EXPECT_TRUE(workload);
    EXPECT_TRUE(required);
    EXPECT_TRUE(scheduled);
}

} // namespace
