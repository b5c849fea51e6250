// SPDX-License-Identifier: MIT
// The CSV and table reports and the SVG chart of a small known forecast.
#include "plan/chart.h"
#include "plan/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

class SmallPlan : public ::testing::Test {
protected:
    void SetUp() override {
        forecast.source = "day.csv";
        forecast.intervalMinutes = 30;
        forecast.clockTimes = true;
        forecast.rows = {
            {"08:00", 480, 100, 180, 2}, {"08:30", 510, 95, 180, 3}, {"09:00", 540, 0, 0, 4}};
        options.shrinkagePercent = 22.5;
        result = plan::PlanForecast(forecast, options);
    }

    std::vector<std::string> Lines(const std::string &text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    plan::Forecast forecast;
    plan::PlanOptions options;
    plan::Plan result;
};

// One row per interval and nothing else: a spreadsheet sums or charts every row.
TEST_F(SmallPlan, CsvHoldsOnlyIntervalRows) {
    const auto lines = Lines(plan::PlanCsv(forecast, result));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], plan::kCsvHeader);
    const auto cells = [](const std::string &line) {
        std::vector<std::string> out;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');)
            out.push_back(cell);
        if (!line.empty() && line.back() == ',') out.push_back("");
        return out;
    };
    // Workload, staff and occupancy as the Agents page shows them (three decimals at most).
    const auto first = cells(lines[1]);
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first[0], "08:00");
    EXPECT_EQ(first[3], "10");
    EXPECT_EQ(first[4], "14");
    EXPECT_EQ(first[5], "88.835");
    EXPECT_EQ(first[8], "71.429");
    EXPECT_EQ(first[9], "19");
    const auto second = cells(lines[2]);
    EXPECT_EQ(second[3], "9.5");
    EXPECT_EQ(second[4], "13");
    EXPECT_EQ(second[9], "17");
    EXPECT_EQ(lines[3], "09:00,0,0,0,1,100,0,0,0,2");
}

// 14 + 13 + 1 agents for half an hour each; 19 + 17 + 2 scheduled.
TEST_F(SmallPlan, SummaryGivesTheTotalsWithTheirUnits) {
    EXPECT_EQ(plan::PlanSummary(forecast, result), "Totals over 3 intervals of 30 minutes:\n"
                                                   "  Calls offered     195 calls\n"
                                                   "  Agents required    14 agent-hours\n"
                                                   "  Agents scheduled   19 agent-hours\n");
}

TEST_F(SmallPlan, TableIsAlignedWithTheSummaryUnderARule) {
    const auto lines = Lines(plan::PlanTable(forecast, result));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0].rfind("Interval", 0), 0u);
    EXPECT_EQ(lines[1].find_first_not_of('-'), std::string::npos);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(lines[i].size(), lines[1].size()) << lines[i];
    EXPECT_EQ(lines[5], lines[1]);
    const auto summary = Lines(plan::PlanSummary(forecast, result));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.end()), summary);
}

TEST_F(SmallPlan, ChartHasTheThreeSeriesLabelledAxesAndLegend) {
    const std::string svg = plan::ChartSvg(plan::DrawPlanChart(forecast, result, options));
    for (const char *part : {"<svg", "id=\"calls-offered\"", "id=\"agents-required\"",
                             "id=\"agents-scheduled\"", "Calls offered (left axis)",
                             "Agents required (right axis)", "Agents scheduled (right axis)",
                             "Calls offered per interval", "Agents and workload (Erlangs)",
                             "Interval start (30-minute intervals)", ">08:00<", "</svg>"})
        EXPECT_NE(svg.find(part), std::string::npos) << part;

    // Each series steps across every interval: two points per interval.
    const auto group = svg.find("<g id=\"agents-required\">\n<polyline points=\"");
    ASSERT_NE(group, std::string::npos);
    const auto first = svg.find('"', svg.find("points=", group)) + 1;
    const std::string points = svg.substr(first, svg.find('"', first) - first);
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 6);
}

TEST_F(SmallPlan, ChartSeriesFollowTheValues) {
    const plan::ChartDrawing d = plan::DrawPlanChart(forecast, result, options);
    const auto series = [&d](const char *group) {
        for (const auto &s : d.shapes)
            if (s.group == group) return s.points;
        return std::vector<plan::ChartPoint>{};
    };
    const auto required = series(plan::kRequiredSeries);
    const auto scheduled = series(plan::kScheduledSeries);
    ASSERT_EQ(required.size(), 6u);
    ASSERT_EQ(scheduled.size(), 6u);
    // Higher values are drawn higher up (smaller y): 14 > 13 > 1 agents, 19 > 14.
    EXPECT_LT(required[0].y, required[2].y);
    EXPECT_LT(required[2].y, required[4].y);
    EXPECT_LT(scheduled[0].y, required[0].y);
}

TEST(Chart, AYearIsMergedToOneColumnPerPixelKeepingPeaks) {
    plan::Forecast f;
    f.intervalMinutes = 15;
    plan::Plan p;
    for (int i = 0; i < 35040; ++i) {
        const float calls = i == 20000 ? 900.0f : 100.0f;
        f.rows.push_back({"2026-01-01T00:00", 20454LL * 1440 + i * 15, calls, 180, i + 2});
        p.intervals.push_back({0, i == 20000 ? 70 : 10, 0, 0, 0, 0, i == 20000 ? 90 : 13});
    }
    const plan::ChartDrawing d = plan::DrawPlanChart(f, p, {});
    for (const auto &s : d.shapes) {
        if (s.group != plan::kRequiredSeries) continue;
        EXPECT_LE(s.points.size(), 2000u);
        double top = 1e9;
        for (const auto &pt : s.points)
            top = std::min(top, pt.y);
        EXPECT_LT(top, s.points.front().y - 100); // the one peak interval survives
    }
}

} // namespace
