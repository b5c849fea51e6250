// SPDX-License-Identifier: MIT
// The day chart: calls offered (left axis), and the workload and the agents required and
// scheduled (right axis: one unit, Erlangs, for all three) per interval, laid out once as a
// list of shapes that the SVG writer and the PNG painter draw.
#pragma once

#include "plan/plan.h"

#include <cstddef>
#include <string>
#include <vector>

namespace plan {

struct ChartPoint {
    double x;
    double y;
};

struct ChartShape {
    enum class Kind { Polyline, Polygon, Text };
    enum class Anchor { Start, Middle, End };
    Kind kind = Kind::Polyline;
    std::string group;              // series or part the shape belongs to (SVG group id)
    std::vector<ChartPoint> points; // Text: one point, the baseline anchor
    std::string stroke;             // "#rrggbb" or empty for none
    std::string fill;               // "#rrggbb" or empty for none
    double strokeWidth = 1;
    bool dashed = false;
    std::string text;
    double fontSize = 12;
    Anchor anchor = Anchor::Start;
    bool bold = false;
    bool vertical = false; // text turned a quarter anticlockwise around its point
};

// Where the intervals lie on a drawing: interval i fills slot i of `slotCount` equal slots from
// left to right, between top and bottom. No slots on an empty drawing.
struct ChartPlotArea {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    std::size_t slotCount = 0;
};

struct ChartDrawing {
    double width = 1000;
    double height = 530;
    ChartPlotArea plot;
    std::string title;       // what the chart shows, for a reader that cannot see it
    std::string description; // the model, goals, definitions and peaks, in a few sentences
    std::vector<ChartShape> shapes;
};

// Series group names, also the SVG ids.
inline constexpr const char *kCallsSeries = "calls-offered";
inline constexpr const char *kWorkloadSeries = "workload-erlangs";
inline constexpr const char *kRequiredSeries = "agents-required";
inline constexpr const char *kScheduledSeries = "agents-scheduled";

// Lays out the chart of a plan, whose two subtitle lines name the model and staff step, then
// the goals and the shrinkage. Fractional staff is drawn at its real height. The scheduled
// staff is drawn only when there is shrinkage (otherwise it equals the required staff). More
// intervals than plot pixels are merged per pixel column, keeping each column's peak so no
// staffing peak disappears.
ChartDrawing DrawPlanChart(const Plan &plan);

// The drawing as a standalone SVG document with the drawing's <title> and <desc>.
std::string ChartSvg(const ChartDrawing &drawing);

} // namespace plan
