// SPDX-License-Identifier: MIT
#include "plan/chart.h"

#include "pagecalc/fieldtext.h"
#include "plan/chartshapes.h"
#include "plan/describe.h"
#include "plan/safetext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace plan {
namespace {

constexpr double kLeft = 90, kRight = 910, kTop = 96, kBottom = 452;
constexpr const char *kCallsFill = "#a6cee3";
constexpr const char *kCallsLine = "#1f78b4";
constexpr const char *kCallsBandFill = "#dcebf5"; // the week's busier days, above its quietest
constexpr const char *kWorkloadColour = "#7570b3";
constexpr const char *kRequiredColour = "#d95f02";
constexpr const char *kScheduledColour = "#1b7837";
using shapes::Box;
using shapes::kGrid;
using shapes::kInk;
using shapes::kMiddleDot;
using shapes::kSubtleInk;
using shapes::Line;
using shapes::Text;
constexpr int kDivisions = 5;

// The smallest round step (1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a power of ten, at
// least 1) such that kDivisions steps reach the peak.
double NiceStep(double peak) {
    if (peak <= 0) return 1;
    const double raw = peak / kDivisions;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
        if (m * power >= raw) return std::max(m * power, 1.0);
    return 10 * power;
}

// Tick label for an interval's start: the clock time, the date once ticks are a day apart,
// the month once they are a month apart.
std::string TickLabel(bool clockTimes, const IntervalInputs &interval, std::int64_t step) {
    const std::string t = interval.start.str();
    if (clockTimes)
        return step >= 1440 ? "day " + std::to_string(interval.startMinute / 1440 + 1)
                            : t.substr(0, 5);
    if (step >= 43200) return t.substr(0, 7);
    if (step >= 1440) return t.substr(0, 10);
    return t.substr(5, 5) + " " + t.substr(11, 5);
}

struct Columns {
    std::vector<double> calls, workload, required, scheduled;
    // Weekly columns: the calls at the peak of the column's quietest day, so that weekends and
    // weekdays show as a band under the week's peak; empty otherwise.
    std::vector<double> quietDayCalls;
    std::size_t rowsPerColumn = 1;
    std::int64_t columnMinutes = 0; // clock span of a merged column, 0 when not merged
};

// Merges the rows into at most `limit` columns. Each column covers a whole clock span (an hour,
// a day, a week...) when one fits, so a year shows one peak per day rather than a moiré of
// arbitrary slices; each column keeps its rows' peaks so no staffing peak disappears.
Columns MergeColumns(const Plan &plan, std::size_t limit) {
    const std::size_t n = plan.intervals.size();
    Columns c;
    if (n > limit) {
        c.rowsPerColumn = (n + limit - 1) / limit;
        // Spans longer than a few hours but shorter than a day would alternate day and night peaks.
        // Past kMostDays days a column per day would alternate weekdays and weekends, a comb too
        // dense to read: a column per week then.
        static constexpr std::int64_t kSpans[] = {30, 60, 120, 180, 1440, 10080};
        constexpr std::int64_t kMostDays = 120;
        const std::int64_t spanMinutes = static_cast<std::int64_t>(n) * plan.intervalMinutes;
        for (const auto span : kSpans) {
            const std::int64_t rows = span / plan.intervalMinutes;
            if (span == 1440 && spanMinutes > kMostDays * 1440) continue;
            if (span % plan.intervalMinutes == 0 &&
                static_cast<std::size_t>(rows) >= c.rowsPerColumn) {
                c.rowsPerColumn = static_cast<std::size_t>(rows);
                c.columnMinutes = span;
                break;
            }
        }
    }
    const std::size_t count = (n + c.rowsPerColumn - 1) / c.rowsPerColumn;
    c.calls.assign(count, 0);
    c.workload.assign(count, 0);
    c.required.assign(count, 0);
    c.scheduled.assign(count, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = i / c.rowsPerColumn;
        const IntervalResult &r = plan.intervals[i].result;
        c.calls[k] = std::max(c.calls[k], static_cast<double>(plan.intervals[i].inputs.calls));
        c.workload[k] = std::max(c.workload[k], r.workloadErlangs);
        c.required[k] = std::max(c.required[k], r.agentsRequired);
        c.scheduled[k] = std::max(c.scheduled[k], r.agentsScheduled);
    }
    if (c.columnMinutes == 10080) {
        const std::size_t rowsPerDay = static_cast<std::size_t>(1440 / plan.intervalMinutes);
        c.quietDayCalls.assign(count, std::numeric_limits<double>::infinity());
        for (std::size_t day = 0; day * rowsPerDay < n; ++day) {
            double peak = 0;
            for (std::size_t i = day * rowsPerDay; i < std::min(n, (day + 1) * rowsPerDay); ++i)
                peak = std::max(peak, static_cast<double>(plan.intervals[i].inputs.calls));
            double &quiet = c.quietDayCalls[day * rowsPerDay / c.rowsPerColumn];
            quiet = std::min(quiet, peak);
        }
    }
    return c;
}

std::string SpanText(std::int64_t minutes) {
    const auto count = [](std::int64_t n, const char *unit) {
        return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
    };
    if (minutes % 10080 == 0) return count(minutes / 10080, "week");
    if (minutes % 1440 == 0) return count(minutes / 1440, "day");
    if (minutes % 60 == 0) return count(minutes / 60, "hour");
    return count(minutes, "minute");
}

// A run of columns drawn as one line: [first, end).
struct Run {
    std::size_t first;
    std::size_t end;
};

// The runs of columns without a gap between them. Only a chart of one column per interval
// breaks its lines: a merged column spans the gaps inside it (the nights of a year).
std::vector<Run> Runs(const Plan &plan, const Columns &c) {
    const std::size_t n = c.calls.size();
    std::vector<Run> runs;
    std::size_t first = 0;
    if (c.rowsPerColumn == 1)
        for (std::size_t i = 1; i < n; ++i)
            if (plan.intervals[i].inputs.startMinute !=
                plan.intervals[i - 1].inputs.startMinute + plan.intervalMinutes) {
                runs.push_back({first, i});
                first = i;
            }
    runs.push_back({first, n});
    return runs;
}

// A step outline over the run's columns: flat across each column, vertical between them.
std::vector<ChartPoint> Steps(const std::vector<double> &values, double top, Run run) {
    std::vector<ChartPoint> points;
    points.reserve((run.end - run.first) * 2);
    const double w = (kRight - kLeft) / static_cast<double>(values.size());
    for (std::size_t i = run.first; i < run.end; ++i) {
        const double y = kBottom - (kBottom - kTop) * values[i] / top;
        points.push_back({kLeft + w * static_cast<double>(i), y});
        points.push_back({kLeft + w * static_cast<double>(i + 1), y});
    }
    return points;
}

// Where the forecast skips time: a dashed rule across the plot and a break on the time axis
// (two short slanted strokes), between the runs.
void AddGaps(ChartDrawing &d, const std::vector<Run> &runs, std::size_t columns) {
    const double w = (kRight - kLeft) / static_cast<double>(columns);
    for (std::size_t k = 1; k < runs.size(); ++k) {
        const double x = kLeft + w * static_cast<double>(runs[k].first);
        ChartShape rule = Line("gaps", {{x, kTop}, {x, kBottom}}, shapes::kSubtleInk, 1);
        rule.dashed = true;
        d.shapes.push_back(rule);
        d.shapes.push_back(Box("gaps", x - 4, kBottom - 5, x + 4, kBottom + 5, "#ffffff", nullptr));
        for (const double dx : {-3.0, 3.0})
            d.shapes.push_back(
                Line("gaps", {{x + dx - 3, kBottom + 5}, {x + dx + 3, kBottom - 5}}, kInk, 1.2));
    }
}

// Light rules at the value ticks, under the series.
void AddGrid(ChartDrawing &d) {
    for (int i = 1; i <= kDivisions; ++i) {
        const double y = kBottom - (kBottom - kTop) * i / kDivisions;
        d.shapes.push_back(Line("grid", {{kLeft, y}, {kRight, y}}, kGrid, 1));
    }
}

void AddAxes(ChartDrawing &d, double callsTop, double agentsTop) {
    using A = ChartShape::Anchor;
    for (int i = 0; i <= kDivisions; ++i) {
        const double y = kBottom - (kBottom - kTop) * i / kDivisions;
        d.shapes.push_back(Line("axes", {{kLeft - 5, y}, {kLeft, y}}, kInk, 1));
        d.shapes.push_back(Line("axes", {{kRight, y}, {kRight + 5, y}}, kInk, 1));
        d.shapes.push_back(Text("axes", kLeft - 8, y + 4,
                                pagecalc::FieldText(callsTop * i / kDivisions, 1, "."), 12,
                                A::End));
        d.shapes.push_back(Text("axes", kRight + 8, y + 4,
                                pagecalc::FieldText(agentsTop * i / kDivisions, 1, "."), 12,
                                A::Start));
    }
    d.shapes.push_back(Line(
        "axes", {{kLeft, kTop}, {kLeft, kBottom}, {kRight, kBottom}, {kRight, kTop}}, kInk, 1));
    ChartShape left =
        Text("axes", 28, (kTop + kBottom) / 2, "Calls offered per interval", 13, A::Middle);
    left.vertical = true;
    ChartShape right = Text("axes", kRight + 62, (kTop + kBottom) / 2,
                            "Agents and workload (Erlangs)", 13, A::Middle);
    right.vertical = true;
    d.shapes.push_back(left);
    d.shapes.push_back(right);
}

// Ticks at round clock times (or month starts for a long dated forecast), at most a dozen.
// `slots` is the number of row widths the plot spans (the rows, rounded up to whole columns).
void AddTimeAxis(ChartDrawing &d, const Plan &plan, std::size_t slots, const Columns &columns) {
    const std::size_t n = plan.intervals.size();
    const std::int64_t span = static_cast<std::int64_t>(n) * plan.intervalMinutes;
    static constexpr std::int64_t kSteps[] = {15,  30,  60,   120,  180,   240,
                                              360, 720, 1440, 2880, 10080, 20160};
    std::int64_t step = 0;
    for (const auto s : kSteps)
        if (s >= plan.intervalMinutes && span / s <= 10) {
            step = s;
            break;
        }
    std::vector<std::size_t> ticks;
    if (step > 0) {
        for (std::size_t i = 0; i < n; ++i)
            if (plan.intervals[i].inputs.startMinute % step == 0) ticks.push_back(i);
    } else if (!plan.clockTimes) {
        // Months: the first interval of each month, thinned to at most a dozen labels.
        std::vector<std::size_t> months;
        for (std::size_t i = 0; i < n; ++i) {
            const std::string_view t = plan.intervals[i].inputs.start.view();
            if (t.compare(8, 2, "01") == 0 && t.compare(11, 5, "00:00") == 0) months.push_back(i);
        }
        const std::size_t every = (months.size() + 11) / 12;
        for (std::size_t k = 0; k < months.size(); k += std::max<std::size_t>(every, 1))
            ticks.push_back(months[k]);
        step = 43200;
    }
    if (ticks.empty() || ticks.size() > 12) { // starts off the clock grid: every k-th row
        ticks.clear();
        for (std::size_t i = 0; i < n; i += (n + 9) / 10)
            ticks.push_back(i);
        if (step == 0) step = 1440;
    }
    const double w = (kRight - kLeft) / static_cast<double>(slots);
    for (const auto i : ticks) {
        const double x = kLeft + w * static_cast<double>(i);
        d.shapes.push_back(Line("axes", {{x, kBottom}, {x, kBottom + 5}}, kInk, 1));
        d.shapes.push_back(Text("axes", x, kBottom + 20,
                                TickLabel(plan.clockTimes, plan.intervals[i].inputs, step), 12,
                                ChartShape::Anchor::Middle));
    }
    std::string title =
        "Interval start (" + std::to_string(plan.intervalMinutes) + "-minute intervals";
    if (columns.rowsPerColumn > 1)
        title += columns.columnMinutes > 0
                     ? "; each step shows the peak over " + SpanText(columns.columnMinutes) +
                           (columns.quietDayCalls.empty()
                                ? ""
                                : ", the darker calls that of its quietest day")
                     : "; each step is the peak of " + std::to_string(columns.rowsPerColumn) +
                           " intervals";
    d.shapes.push_back(Text("axes", (kLeft + kRight) / 2, kBottom + 52, title + ")", 13,
                            ChartShape::Anchor::Middle));
}

// One row of entries centred over the chart; the scheduled staff only when it is drawn.
void AddLegend(ChartDrawing &d, bool scheduled, bool band) {
    struct Entry {
        const char *label;
        const char *colour;
        bool area;
        bool dashed;
    };
    std::vector<Entry> entries = {
        {"Calls offered (left axis)", kCallsLine, true, false},
        {"Workload (right axis)", kWorkloadColour, false, false},
        {"Agents required (right axis)", kRequiredColour, false, false},
    };
    if (scheduled)
        entries.push_back({"Agents scheduled (right axis)", kScheduledColour, false, true});
    // About 7.2 pixels per character at 13 pixels: a swatch, a gap, the label, a space.
    const auto widthOf = [](const Entry &e) {
        return 38 + 7.2 * static_cast<double>(std::char_traits<char>::length(e.label));
    };
    double total = -6;
    for (const auto &e : entries)
        total += widthOf(e);
    double x = std::max(10.0, (d.width - total) / 2);
    const double y = 81;
    for (const auto &e : entries) {
        if (e.area && band) {
            d.shapes.push_back(Box("legend", x, y - 10, x + 26, y + 2, kCallsBandFill, kCallsLine));
            d.shapes.push_back(Box("legend", x, y - 4, x + 26, y + 2, kCallsFill, nullptr));
        } else if (e.area) {
            d.shapes.push_back(Box("legend", x, y - 10, x + 26, y + 2, kCallsFill, kCallsLine));
        } else {
            ChartShape line = Line("legend", {{x, y - 4}, {x + 26, y - 4}}, e.colour, 3);
            line.dashed = e.dashed;
            d.shapes.push_back(line);
        }
        d.shapes.push_back(Text("legend", x + 32, y, e.label, 13, ChartShape::Anchor::Start));
        x += widthOf(e);
    }
}

// The chart in words for <desc>: what is drawn over which span, the options and the peaks.
std::string DescriptionText(const Plan &plan, bool scheduled) {
    double calls = 0, workload = 0, required = 0, staffed = 0, abandoned = 0;
    for (const IntervalPlan &interval : plan.intervals) {
        const IntervalResult &p = interval.result;
        calls = std::max(calls, static_cast<double>(interval.inputs.calls));
        workload = std::max(workload, p.workloadErlangs);
        required = std::max(required, p.agentsRequired);
        staffed = std::max(staffed, p.agentsScheduled);
        abandoned = std::max(abandoned, p.abandonedPercent);
    }
    const std::size_t n = plan.intervals.size();
    const StaffStep step = PlanStaffStep(plan);
    std::string text = "Calls offered per interval on the left axis; the workload in Erlangs and "
                       "the agents required";
    text += scheduled ? " and scheduled" : "";
    text += " on the right axis. " + std::to_string(n) + (n == 1 ? " interval" : " intervals") +
            " of " + std::to_string(plan.intervalMinutes) + " minutes from " +
            ReadableText(plan.intervals.front().inputs.start.view()) + " to " +
            ReadableText(plan.intervals.back().inputs.start.view()) + ". " +
            ModelText(plan, kMiddleDot) + ". " + GoalsText(plan.options, kMiddleDot) + ". " +
            DefinitionsText(plan) + ". Peaks: " + pagecalc::FieldText(calls, 2, ".") + " calls, " +
            pagecalc::FieldText(workload, 3, ".") + " Erlangs, " + StaffText(required, step) +
            " agents required";
    if (scheduled) text += ", " + StaffText(staffed, step) + " scheduled";
    text += ", " + pagecalc::FieldText(abandoned, 3, ".") + "% of calls abandoned";
    return text + ".";
}

// A coordinate or size with one decimal, as printf's "%.1f" writes it in the C locale,
// whatever locale the process has set (a Qt program sets the user's, which may write 12,5).
std::string Number(double v) {
    char buf[400]; // the largest double has 309 digits before the point
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
    return std::string(buf, ec == std::errc() ? end : buf);
}

std::string Escaped(const std::string &text) {
    std::string out;
    for (const char c : ReadableText(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string PointList(const std::vector<ChartPoint> &points) {
    std::string out;
    for (const auto &p : points) {
        if (!out.empty()) out += ' ';
        out += Number(p.x) + "," + Number(p.y);
    }
    return out;
}

} // namespace

ChartDrawing DrawPlanChart(const Plan &plan) {
    ChartDrawing d;
    if (plan.intervals.empty()) return d;
    // Without shrinkage the scheduled staff is the required staff: one line says it.
    const bool scheduled = plan.options.shrinkagePercent > 0;
    const Columns c = MergeColumns(plan, static_cast<std::size_t>(kRight - kLeft));
    const auto peak = [](const std::vector<double> &values) {
        return *std::max_element(values.begin(), values.end());
    };
    double erlangsPeak = std::max(peak(c.workload), peak(c.required));
    if (scheduled) erlangsPeak = std::max(erlangsPeak, peak(c.scheduled));
    // A little headroom so a peak never runs along the top frame.
    const double callsTop = NiceStep(peak(c.calls) * 1.04) * kDivisions;
    const double erlangsTop = NiceStep(erlangsPeak * 1.04) * kDivisions;

    // The file's own name identifies the chart; a pipe has none worth showing.
    d.title = "Calls offered, workload and agents per interval";
    d.title += shapes::TitleFileName(plan.source);
    d.description = DescriptionText(plan, scheduled);
    d.shapes.push_back(Text("title", d.width / 2, 26, d.title, 17, ChartShape::Anchor::Middle));
    d.shapes.back().bold = true;
    // Two lines under the title: the model, then the goals.
    d.shapes.push_back(Text("title", d.width / 2, 46, ModelText(plan, kMiddleDot), 12,
                            ChartShape::Anchor::Middle));
    d.shapes.back().fill = kSubtleInk;
    d.shapes.push_back(Text("title", d.width / 2, 62, GoalsText(plan.options, kMiddleDot), 12,
                            ChartShape::Anchor::Middle));
    d.shapes.back().fill = kSubtleInk;
    AddLegend(d, scheduled, !c.quietDayCalls.empty());
    AddGrid(d);

    // Each series is drawn run by run, so that a night or a weekend the forecast skips breaks
    // its lines instead of joining the evening to the next morning.
    const std::vector<Run> runs = Runs(plan, c);
    for (const Run run : runs) {
        ChartShape area;
        area.kind = ChartShape::Kind::Polygon;
        area.group = kCallsSeries;
        area.points = Steps(c.calls, callsTop, run);
        area.points.insert(area.points.begin(), {area.points.front().x, kBottom});
        area.points.push_back({area.points.back().x, kBottom});
        area.fill = c.quietDayCalls.empty() ? kCallsFill : kCallsBandFill;
        area.stroke = kCallsLine;
        d.shapes.push_back(area);
        if (c.quietDayCalls.empty()) continue;
        area.points = Steps(c.quietDayCalls, callsTop, run);
        area.points.insert(area.points.begin(), {area.points.front().x, kBottom});
        area.points.push_back({area.points.back().x, kBottom});
        area.fill = kCallsFill;
        area.stroke.clear();
        d.shapes.push_back(area);
    }

    AddAxes(d, callsTop, erlangsTop);
    AddGaps(d, runs, c.calls.size());
    for (const Run run : runs)
        d.shapes.push_back(
            Line(kWorkloadSeries, Steps(c.workload, erlangsTop, run), kWorkloadColour, 1.8));
    for (const Run run : runs)
        d.shapes.push_back(
            Line(kRequiredSeries, Steps(c.required, erlangsTop, run), kRequiredColour, 2.5));
    if (scheduled)
        for (const Run run : runs) {
            ChartShape line =
                Line(kScheduledSeries, Steps(c.scheduled, erlangsTop, run), kScheduledColour, 2.5);
            line.dashed = true;
            d.shapes.push_back(line);
        }
    d.plot = {kLeft, kRight, kTop, kBottom, c.calls.size() * c.rowsPerColumn};
    AddTimeAxis(d, plan, d.plot.slotCount, c);
    return d;
}

std::string ChartSvg(const ChartDrawing &drawing) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Number(drawing.width) + "\" height=\"" + Number(drawing.height) +
                      "\" viewBox=\"0 0 " + Number(drawing.width) + " " + Number(drawing.height) +
                      "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\">\n"
                      "<title>" +
                      Escaped(drawing.title) + "</title>\n<desc>" + Escaped(drawing.description) +
                      "</desc>\n"
                      "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    std::string open;
    for (const auto &s : drawing.shapes) {
        if (s.group != open) {
            if (!open.empty()) out += "</g>\n";
            out += "<g id=\"" + Escaped(s.group) + "\">\n";
            open = s.group;
        }
        const std::string paint =
            " fill=\"" + (s.fill.empty() ? std::string("none") : s.fill) + "\"" +
            (s.stroke.empty()
                 ? std::string()
                 : " stroke=\"" + s.stroke + "\" stroke-width=\"" + Number(s.strokeWidth) + "\"") +
            (s.dashed ? " stroke-dasharray=\"7 4\"" : "");
        switch (s.kind) {
        case ChartShape::Kind::Polyline:
            out += "<polyline points=\"" + PointList(s.points) + "\"" + paint + "/>\n";
            break;
        case ChartShape::Kind::Polygon:
            out += "<polygon points=\"" + PointList(s.points) + "\"" + paint + "/>\n";
            break;
        case ChartShape::Kind::Text: {
            static const char *const kAnchors[] = {"start", "middle", "end"};
            const auto &p = s.points.front();
            out +=
                "<text x=\"" + Number(p.x) + "\" y=\"" + Number(p.y) + "\" font-size=\"" +
                Number(s.fontSize) + "\" text-anchor=\"" + kAnchors[static_cast<int>(s.anchor)] +
                "\" fill=\"" + s.fill + "\"" + (s.bold ? " font-weight=\"bold\"" : "") +
                (s.vertical ? " transform=\"rotate(-90 " + Number(p.x) + " " + Number(p.y) + ")\""
                            : "") +
                ">" + Escaped(s.text) + "</text>\n";
            break;
        }
        }
    }
    if (!open.empty()) out += "</g>\n";
    return out + "</svg>\n";
}

} // namespace plan
