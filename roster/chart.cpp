// SPDX-License-Identifier: MIT
#include "roster/chart.h"

#include "pagecalc/fieldtext.h"
#include "plan/chartshapes.h"
#include "plan/safetext.h"

#include <algorithm>
#include <cmath>

namespace roster {
namespace {

using plan::ChartPoint;
using plan::ChartShape;
using plan::shapes::Box;
using plan::shapes::kGrid;
using plan::shapes::kInk;
using plan::shapes::kMiddleDot;
using plan::shapes::kSubtleInk;
using plan::shapes::Line;
using plan::shapes::Text;

// Turns a requirement and its roster into a list of shapes with fixed pixel positions.
// DrawRosterChart splits the cover into required and working values, sizes the agents axis from
// their peak, and hands the resulting Frame to the helpers, so that every plotted value goes
// through the same X and Y mapping. The helpers append to the one drawing, and their call order
// decides what comes later in its shape list: title, legend and agents axis first, then the area,
// the red bands and the working line, and the time axis with the plot's border last. The rows and
// the cover have to match one to one, since the rows set the horizontal scale and the cover
// supplies the values.
constexpr double kLeft = 80, kRight = 940, kTop = 96, kBottom = 452;
constexpr const char *kRequiredFill = "#c6dbef";
constexpr const char *kRequiredLine = "#4292c6";
constexpr const char *kWorkingColour = "#1b7837";
constexpr const char *kUnderColour = "#e31a1c";

// Formats with a decimal point whatever the locale or the input file's decimal mark.
std::string Shown(double value, int decimals) {
    return pagecalc::FieldText(value, decimals, ".");
}

// Scale of the agents axis: a round step (1, 2 or 5 times a power of ten) of which at most
// six reach the peak.
double AxisStep(double peak) {
    // Tries 1, 2, 5, 10, 20, 50 and so on, and takes the first step that is large enough. A peak
    // of 48.88 passes over 5, which reaches only 30 in six steps, and gets 10, which reaches 60.
    // The loop has no other end, so the peak must be finite.
    for (double power = 1;; power *= 10)
        for (const double m : {1.0, 2.0, 5.0})
            if (peak <= 6 * m * power) return m * power;
}

// Maps intervals and agents to the plot's pixels. Both divisors, intervals and top, must be above
// zero.
struct Frame {
    std::size_t intervals;
    double top; // agents at the top of the plot

    // Gives the left edge of an interval. Passing the number of intervals itself gives kRight,
    // which is how the last interval gets its right edge.
    double X(std::size_t interval) const {
        return kLeft +
               (kRight - kLeft) * static_cast<double>(interval) / static_cast<double>(intervals);
    }
    // Pixels grow downwards, so more agents mean a smaller y: with a top of 50, 0 agents lie at
    // 452, 25 at 274 and 50 at 96.
    double Y(double agents) const { return kBottom - (kBottom - kTop) * agents / top; }
};

// Gives each value two points, at its interval's left and right edge. The values 3 and 5 become
// (X0, 3), (X1, 3), (X1, 5), (X2, 5), and the two points at X1 draw the vertical riser between the
// steps.
std::vector<ChartPoint> Steps(const Frame &f, const std::vector<double> &values) {
    std::vector<ChartPoint> points;
    for (std::size_t t = 0; t < values.size(); ++t) {
        points.push_back({f.X(t), f.Y(values[t])});
        points.push_back({f.X(t + 1), f.Y(values[t])});
    }
    return points;
}

void AddAxes(plan::ChartDrawing &d, const Frame &f, double step) {
    using A = ChartShape::Anchor;
    // The top is a multiple of the step, but the floating-point quotient may fall just below the
    // whole number; rounding keeps the topmost tick, which truncation would drop.
    const int ticks = static_cast<int>(std::lround(f.top / step));
    // Starts at 1 because the line for 0 agents would lie on the plot's bottom border.
    for (int i = 1; i <= ticks; ++i)
        d.shapes.push_back(
            Line("grid", {{kLeft, f.Y(i * step)}, {kRight, f.Y(i * step)}}, kGrid, 1));
    for (int i = 0; i <= ticks; ++i) {
        const double y = f.Y(i * step);
        d.shapes.push_back(Line("axes", {{kLeft - 5, y}, {kLeft, y}}, kInk, 1));
        d.shapes.push_back(Text("axes", kLeft - 8, y + 4, Shown(i * step, 0), 12, A::End));
    }
    ChartShape label = Text("axes", 28, (kTop + kBottom) / 2, "Agents", 13, A::Middle);
    label.vertical = true;
    d.shapes.push_back(label);
}

// Ticks: a day's name at each midnight for several days, the even clock hours for one.
void AddTimeAxis(plan::ChartDrawing &d, const Frame &f, const Requirement &r,
                 const Roster &roster) {
    using A = ChartShape::Anchor;
    const std::int64_t firstDay = DayOf(r.rows.front().minute);
    const std::int64_t days = DayOf(r.rows.back().minute) - firstDay + 1;
    // Counts calendar days touched, so a short night span across midnight is also labelled by day.
    const bool severalDays = days > 1;
    // At most about fourteen day names, so that they do not run into each other.
    const std::int64_t everyDays = (days + 13) / 14;
    // The ticks depend on interval starts: a midnight, noon or even hour that no row starts at
    // gets no mark.
    for (std::size_t t = 0; t < r.rows.size(); ++t) {
        const std::int64_t ofDay = r.rows[t].minute - DayOf(r.rows[t].minute) * kMinutesPerDay;
        // Counts from the first day, which is therefore named. 14 days give everyDays 1, 15 days
        // give 2, and 29 days give 3.
        const bool named = (DayOf(r.rows[t].minute) - firstDay) % everyDays == 0;
        const double x = f.X(t);
        if (severalDays && ofDay == 0 && named) {
            d.shapes.push_back(Line("axes", {{x, kTop}, {x, kBottom + 5}}, kGrid, 1));
        }
        // A day's name stands at noon, halfway between its midnight lines. With one day, 08:00
        // (minute 480) is labelled and 09:00 (540) is not, since 540 is no multiple of 120.
        if (severalDays ? ofDay == 720 && named : ofDay % 120 == 0) {
            std::string label = ClockText(r.rows[t].minute);
            if (severalDays) {
                const std::int64_t day = DayOf(r.rows[t].minute);
                const auto weekday = roster.model.WeekdayOf(day);
                const std::string date = DayText(day, r.clockTimes);
                // For dated starts the label leaves out the first five characters of the day's
                // text; substr throws if the text is shorter than that.
                label = weekday ? std::string(WeekdayName(*weekday)) + " " +
                                      (r.clockTimes ? date : date.substr(5))
                                : "day " + date;
            } else {
                d.shapes.push_back(Line("axes", {{x, kBottom}, {x, kBottom + 5}}, kInk, 1));
            }
            d.shapes.push_back(Text("axes", x, kBottom + 20, label, 12, A::Middle));
        }
    }
    d.shapes.push_back(
        Text("axes", (kLeft + kRight) / 2, kBottom + 52,
             "Interval start (" + std::to_string(r.intervalMinutes) + "-minute intervals)", 13,
             A::Middle));
    // A closed outline, added after the grid and midnight lines that end on it.
    d.shapes.push_back(Line(
        "axes", {{kLeft, kTop}, {kLeft, kBottom}, {kRight, kBottom}, {kRight, kTop}, {kLeft, kTop}},
        kInk, 1));
}

void AddLegend(plan::ChartDrawing &d) {
    const double y = 81;
    // x is the left edge of the current entry and moves on by fixed widths, to 460 and then 610; a
    // longer label needs a larger advance after it.
    double x = 300;
    d.shapes.push_back(Box("legend", x, y - 10, x + 26, y + 2, kRequiredFill, kRequiredLine));
    d.shapes.push_back(Text("legend", x + 32, y, "Agents required", 13, ChartShape::Anchor::Start));
    x += 160;
    d.shapes.push_back(Line("legend", {{x, y - 4}, {x + 26, y - 4}}, kWorkingColour, 3));
    d.shapes.push_back(Text("legend", x + 32, y, "Agents working", 13, ChartShape::Anchor::Start));
    x += 150;
    d.shapes.push_back(Box("legend", x, y - 10, x + 26, y + 2, kUnderColour, nullptr));
    d.shapes.push_back(
        Text("legend", x + 32, y, "Under the requirement", 13, ChartShape::Anchor::Start));
}

std::string StatusWords(const Roster &roster) {
    switch (roster.status) {
    case SolveStatus::Optimal:
        return "proven optimal";
    case SolveStatus::Stopped:
        return "gap " + Shown(100 * roster.Gap(), 3) + "% at the limit";
    case SolveStatus::NoSolution:
    case SolveStatus::Failed:
        break;
    }
    // Shared by the two statuses without a roster. The switch has no default, so a compiler that
    // checks enum switches can point out a status added later.
    return "no roster";
}

} // namespace

plan::ChartDrawing DrawRosterChart(const Requirement &r, const Roster &roster) {
    plan::ChartDrawing d;
    std::vector<double> required, working;
    // Starting at 1 keeps the axis above zero when nobody is required or working.
    double peak = 1;
    for (const IntervalCover &c : roster.cover) {
        required.push_back(c.required);
        working.push_back(c.working);
        peak = std::max({peak, c.required, static_cast<double>(c.working)});
    }
    // The 4 percent of headroom keeps the highest step off the top border. A peak of 50 becomes
    // 52, which gives a step of 10 and a top of 60; without the headroom the top would be 50
    // itself.
    const double step = AxisStep(peak * 1.04);
    const Frame f{r.rows.size(), std::ceil(peak * 1.04 / step) * step};

    d.title = "Agents required and working per interval";
    d.title += plan::shapes::TitleFileName(r.source);
    // Used twice, as the visible subtitle and at the end of the description, so both give the same
    // figures.
    const std::string facts = "Paid hours " + Shown(roster.paidHours, 2) + kMiddleDot +
                              "required agent-hours " + Shown(roster.requiredHours, 2) +
                              kMiddleDot + "efficiency " + Shown(100 * roster.Efficiency(), 2) +
                              "%" + kMiddleDot + std::to_string(roster.intervalsUnder) +
                              " intervals under" + kMiddleDot + StatusWords(roster);
    d.description = "The agents required per interval as a filled area and the agents working "
                    "on the roster (on a shift and not on a break) as a line over it; intervals "
                    "with fewer working than required are marked red. " +
                    std::to_string(r.rows.size()) + " intervals of " +
                    std::to_string(r.intervalMinutes) + " minutes from " +
                    plan::ReadableText(r.rows.front().start) + " to " +
                    plan::ReadableText(r.rows.back().start) + ". " + facts + ".";
    d.shapes.push_back(Text("title", d.width / 2, 26, d.title, 17, ChartShape::Anchor::Middle));
    // Acts on the title just added, so no shape may be pushed between these two statements.
    d.shapes.back().bold = true;
    d.shapes.push_back(
        Text("title", d.width / 2, 48, facts, 12, ChartShape::Anchor::Middle, kSubtleInk));
    AddLegend(d);
    AddAxes(d, f, step);

    ChartShape area;
    area.kind = ChartShape::Kind::Polygon;
    area.group = kRequiredSeries;
    area.points = Steps(f, required);
    // The two baseline corners close the step line into an area; without them the polygon would
    // run straight from its last step back to its first.
    area.points.insert(area.points.begin(), {kLeft, kBottom});
    area.points.push_back({kRight, kBottom});
    area.fill = kRequiredFill;
    area.stroke = kRequiredLine;
    d.shapes.push_back(area);
    // Each band spans one interval, from the working agents up to the unrounded requirement. The
    // bands follow the area and precede the working line, which keeps that line visible along
    // their lower edge.
    for (std::size_t t = 0; t < roster.cover.size(); ++t)
        if (roster.cover[t].under > 0)
            d.shapes.push_back(Box(kUnderSeries, f.X(t), f.Y(working[t]), f.X(t + 1),
                                   f.Y(required[t]), kUnderColour, nullptr));
    d.shapes.push_back(Line(kWorkingSeries, Steps(f, working), kWorkingColour, 2));
    AddTimeAxis(d, f, r, roster);
    return d;
}

} // namespace roster
