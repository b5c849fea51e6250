// SPDX-License-Identifier: MIT
// The CSV and table reports and the SVG chart of a small known forecast.
#include "commandrun.h"
#include "handplan.h"
#include "plan/chart.h"
#include "plan/describe.h"
#include "plan/report.h"
#include "plan/safetext.h"
#include "plan/staffing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// Checks the CSV, table, summary and SVG chart made from a plan, mostly by comparing exact text
// and drawn coordinates. The fixture plans three half-hour intervals before each of its tests: two
// with calls and one without, with 22.5% shrinkage so that required and scheduled staff differ. A
// test that changes the options has to plan again, since the stored result was worked out during
// setup. Other tests fill in the interval results by hand, so the figures drawn are chosen and not
// calculated. Helpers pick shapes and texts out of a drawing, where a smaller y is higher up.
class SmallPlan : public ::testing::Test {
protected:
    void SetUp() override {
        forecast.source = "day.csv";
        forecast.intervalMinutes = 30;
        forecast.clockTimes = true;
        // With 180 s a call and intervals of 1800 s, the workloads are 100 × 180 / 1800 = 10 and
        // 95 × 180 / 1800 = 9.5 Erlangs. The last row has neither calls nor handling time, so the
        // reports must also cope with an interval of zeros.
        forecast.rows = {
            {"08:00", 480, 100, 180, 2}, {"08:30", 510, 95, 180, 3}, {"09:00", 540, 0, 0, 4}};
        options.shrinkagePercent = 22.5;
        // Must come after both inputs are filled in: later changes to them do not reach a plan
        // already made.
        result = plan::PlanForecast(forecast, options);
    }

    plan::Forecast forecast;
    plan::PlanOptions options;
    plan::Plan result;
};

// One row per interval and nothing else: a spreadsheet sums or charts every row.
TEST_F(SmallPlan, CsvHoldsOnlyIntervalRows) {
    const auto lines = Lines(plan::PlanCsv(result));
    // The header and three intervals; a totals line would make five.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], plan::kCsvHeader);
    // Splits on plain commas with no regard for quotes, which is enough here because the expected
    // cells are numbers and clock times.
    const auto cells = [](const std::string &line) {
        std::vector<std::string> out;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');)
            out.push_back(cell);
        // getline gives no final cell for a line that ends in a comma: "a,b," would yield two
        // cells. Adding the empty third keeps the count of eleven below honest when the last
        // figure is blank.
        if (!line.empty() && line.back() == ',') out.push_back("");
        return out;
    };
    // Workload, staff and occupancy as the Agents page shows them (three decimals at most).
    const auto first = cells(lines[1]);
    ASSERT_EQ(first.size(), 11u);
    EXPECT_EQ(first[0], "08:00");
    EXPECT_EQ(first[3], "10");
    EXPECT_EQ(first[4], "14");
    EXPECT_EQ(first[5], "88.835");
    // 10 Erlangs shared by 14 agents is 10 / 14 = 71.429%.
    EXPECT_EQ(first[8], "71.429");
    // Shrinkage of 22.5% leaves 77.5% of the scheduled staff at work: 14 / 0.775 = 18.06, rounded
    // up to 19 because the plan uses whole agents.
    EXPECT_EQ(first[9], "19");
    EXPECT_EQ(first[10], "0"); // nobody hangs up under Erlang C
    const auto second = cells(lines[2]);
    EXPECT_EQ(second[3], "9.5");
    EXPECT_EQ(second[4], "13");
    // 13 / 0.775 = 16.77, rounded up to 17.
    EXPECT_EQ(second[9], "17");
    EXPECT_EQ(lines[3], "09:00,0,0,0,0,100,0,0,0,0,0"); // no calls, no agents
}

// The CSV carries every figure in full where the window's 14-character field would round it
// or turn to the exponent form; the table keeps the field's text. Semicolons bring decimal
// commas.
TEST(PlanCsv, CarriesEveryFigureInFullWithTheDelimitersDecimalMark) {
    plan::Forecast forecast;
    forecast.intervalMinutes = 15;
    forecast.clockTimes = true;
    forecast.rows = {{"08:00", 480, 9000000, 30000, 2}};
    plan::IntervalResult huge;
    // Agrees with the row above: 9,000,000 calls × 30,000 s / 900 s = 300,000,000 Erlangs. The
    // staff figures are simply picked to have more digits than a 14-character field can hold.
    huge.workloadErlangs = 300000000;
    huge.agentsRequired = 141096202535.6;
    huge.agentsScheduled = 7379868296591.74;
    huge.serviceLevelPercent = 80.125;
    huge.occupancyPercent = 99.5;
    const plan::Plan p = HandPlan(forecast, {huge}, {}, {{}, plan::StaffStep::Hundredth});
    const struct {
        char delimiter;
        const char *row;
    } cases[] = {
        {',', "08:00,9000000,30000,300000000,141096202535.6,80.125,0,0,99.5,7379868296591.74,0\n"},
        {';', "08:00;9000000;30000;300000000;141096202535,6;80,125;0;0;99,5;7379868296591,74;0\n"},
        {'\t', "08:00\t9000000\t30000\t300000000\t141096202535.6\t80.125\t0\t0\t99.5\t"
               "7379868296591.74\t0\n"},
    };
    for (const auto &c : cases) {
        const std::string csv = plan::PlanCsv(p, c.delimiter);
        // Compares everything after the header line, including the final newline, so a further row
        // or a missing line end fails as well.
        EXPECT_EQ(csv.substr(csv.find('\n') + 1), c.row) << c.delimiter;
        // The header constant is written with commas; its cells are the same for each delimiter,
        // so swapping that one character gives the expected line.
        std::string header = plan::kCsvHeader;
        std::replace(header.begin(), header.end(), ',', c.delimiter);
        EXPECT_EQ(csv.substr(0, csv.find('\n')), header);
    }
    // The same scheduled figure, 7379868296591.74, is shortened in the table, which shows that the
    // full digits belong to the CSV alone.
    EXPECT_NE(plan::PlanTable(p).find("7.38E+12"), std::string::npos);
}

// 14 + 13 + 1 agents for half an hour each; 19 + 17 + 2 scheduled. The summary names the model,
// the goals and the definitions first.
TEST_F(SmallPlan, SummaryGivesTheTotalsWithTheirUnits) {
    // The 09:00 interval has no calls and adds no staff, so the totals are (14 + 13) × 0.5 h =
    // 13.5 and (19 + 17) × 0.5 h = 18 agent-hours. Calls are a plain sum, 100 + 95 + 0 = 195. The
    // text is compared whole, so spacing and line order count too.
    EXPECT_EQ(plan::PlanSummary(result),
              "Model: Erlang C: callers wait until answered; whole agents\n"
              "Goal: 80% of calls answered within 20 s; no occupancy cap; shrinkage 22.5%\n" +
                  std::string(plan::kDefinitionsText) +
                  "\n"
                  "Totals over 3 intervals of 30 minutes:\n"
                  "  Calls offered      195 calls\n"
                  "  Agents required   13.5 agent-hours\n"
                  "  Agents scheduled    18 agent-hours\n");
}

TEST_F(SmallPlan, TableIsAlignedUnderItsHeadingWithTheTotalsUnderARule) {
    const auto lines = Lines(plan::PlanTable(result));
    const auto heading = Lines(plan::PlanHeading(result));
    ASSERT_EQ(heading.size(), 3u);
    // Three heading lines, a blank one, the column titles, a rule, three intervals, a second rule
    // and four lines of totals: 3 + 1 + 1 + 1 + 3 + 1 + 4 = 14. The indexes used below follow from
    // this layout.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), heading);
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4].rfind("Interval", 0), 0u);
    EXPECT_NE(lines[4].find("Abandoned %"), std::string::npos);
    // No character other than a dash may occur in the rule.
    EXPECT_EQ(lines[5].find_first_not_of('-'), std::string::npos);
    for (std::size_t i = 4; i < 10; ++i)
        EXPECT_EQ(lines[i].size(), lines[5].size()) << lines[i];
    EXPECT_EQ(lines[9], lines[5]);
    // The table must end with the same totals text that can be asked for on its own, so the two
    // cannot drift apart.
    const auto totals = Lines(plan::PlanTotalsText(result));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.end()), totals);
}

TEST_F(SmallPlan, ChartHasTheThreeSeriesLabelledAxesAndLegend) {
    // Looks for fragments rather than the whole document, so positions and styling may change,
    // while group ids, axis titles and legend wording are fixed by this list.
    const std::string svg = plan::ChartSvg(plan::DrawPlanChart(result));
    for (const char *part : {"<svg", "id=\"calls-offered\"", "id=\"agents-required\"",
                             "id=\"agents-scheduled\"", "Calls offered (left axis)",
                             "Agents required (right axis)", "Agents scheduled (right axis)",
                             "Calls offered per interval", "Agents and workload (Erlangs)",
                             "Interval start (30-minute intervals)", ">08:00<", "</svg>"})
        EXPECT_NE(svg.find(part), std::string::npos) << part;

    // Each series steps across every interval: two points per interval.
    const auto group = svg.find("<g id=\"agents-required\">\n<polyline points=\"");
    // The search text includes the line break and the start of the polyline, so it also fails if
    // another element comes first in the group. Without this stop, the offsets below would be
    // taken from npos.
    ASSERT_NE(group, std::string::npos);
    // Steps from the attribute name to its opening quote and one past it; the next quote ends the
    // list of points.
    const auto first = svg.find('"', svg.find("points=", group)) + 1;
    const std::string points = svg.substr(first, svg.find('"', first) - first);
    // A point is written as "x,y" with one comma, so counting commas counts points: 3 intervals ×
    // 2 = 6.
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 6);
}

TEST_F(SmallPlan, ChartSeriesFollowTheValues) {
    const plan::ChartDrawing d = plan::DrawPlanChart(result);
    // Returns a copy of the points of the first shape in the group, or an empty list if the group
    // has none. The size checks below turn that empty list into a clear failure before any point
    // is indexed.
    const auto series = [&d](const char *group) {
        for (const auto &s : d.shapes)
            if (s.group == group) return s.points;
        return std::vector<plan::ChartPoint>{};
    };
    const auto required = series(plan::kRequiredSeries);
    const auto scheduled = series(plan::kScheduledSeries);
    // Two points for each of three intervals. Points 0, 2 and 4 are therefore the left ends of the
    // first, second and third interval, the ones compared below.
    ASSERT_EQ(required.size(), 6u);
    ASSERT_EQ(scheduled.size(), 6u);
    // Higher values are drawn higher up (smaller y): 14 > 13 > 1 agents, 19 > 14.
    EXPECT_LT(required[0].y, required[2].y);
    EXPECT_LT(required[2].y, required[4].y);
    EXPECT_LT(scheduled[0].y, required[0].y);
}

// The shapes of one group, in drawing order.
std::vector<plan::ChartShape> Group(const plan::ChartDrawing &d, const std::string &group) {
    std::vector<plan::ChartShape> shapes;
    for (const auto &s : d.shapes)
        if (s.group == group) shapes.push_back(s);
    return shapes;
}

// Matches the whole text of a shape, not a part of it: a label with anything added before or after
// does not count.
bool HasText(const plan::ChartDrawing &d, const std::string &text) {
    return std::any_of(d.shapes.begin(), d.shapes.end(),
                       [&](const plan::ChartShape &s) { return s.text == text; });
}

// Without shrinkage the scheduled staff equals the required staff: no second line for it.
TEST_F(SmallPlan, ScheduledStaffIsDrawnOnlyWithShrinkage) {
    const plan::ChartDrawing with = plan::DrawPlanChart(result);
    EXPECT_EQ(Group(with, plan::kScheduledSeries).size(), 1u);
    EXPECT_TRUE(HasText(with, "Agents scheduled (right axis)"));

    // The stored result still has 22.5% shrinkage, so the forecast is planned afresh with the
    // changed options.
    options.shrinkagePercent = 0;
    const plan::ChartDrawing without = plan::DrawPlanChart(plan::PlanForecast(forecast, options));
    EXPECT_TRUE(Group(without, plan::kScheduledSeries).empty());
    EXPECT_FALSE(HasText(without, "Agents scheduled (right axis)"));
    // The description is prose for readers who cannot see the chart, so it must not mention a line
    // that was left out.
    EXPECT_EQ(without.description.find("scheduled"), std::string::npos) << without.description;
    EXPECT_EQ(Group(without, plan::kRequiredSeries).size(), 1u);
}

// Agents and workload are both in Erlangs: one axis, so ten agents and ten Erlangs are drawn
// at one height, whatever the calls are (they have the other axis).
TEST(Chart, AgentsAndWorkloadShareOneAxis) {
    plan::Forecast f;
    f.intervalMinutes = 30;
    f.clockTimes = true;
    f.rows = {{"08:00", 480, 500, 72, 2}, {"08:30", 510, 900, 72, 3}};
    plan::PlanOptions options;
    options.shrinkagePercent = 20;
    // The seven figures begin with workload and required staff and end with scheduled staff. The
    // first interval sets workload and required staff both to 10, so their lines must meet there;
    // the second sets them to 18 and 21, so they must part.
    const plan::ChartDrawing d = plan::DrawPlanChart(
        HandPlan(f, {{10.0, 10, 0, 0, 0, 0, 13}, {18.0, 21, 0, 0, 0, 0, 27}}, options));
    const auto workload = Group(d, plan::kWorkloadSeries);
    const auto required = Group(d, plan::kRequiredSeries);
    const auto calls = Group(d, plan::kCallsSeries);
    ASSERT_EQ(workload.size(), 1u);
    ASSERT_EQ(required.size(), 1u);
    ASSERT_EQ(calls.size(), 1u);
    // Exact equality is meant: the same value on the same scale gives the same y, with no rounding
    // to allow for.
    EXPECT_EQ(workload[0].points[0].y, required[0].points[0].y);
    EXPECT_LT(required[0].points[2].y, workload[0].points[2].y); // 21 agents above 18 Erlangs
    // The calls are a filled area whose first point is a corner on the base line, so its first
    // value is at point 1, while the lines have theirs at point 0.
    EXPECT_NE(calls[0].points[1].y, required[0].points[0].y);
    EXPECT_TRUE(HasText(d, "Agents and workload (Erlangs)"));
    EXPECT_TRUE(HasText(d, "Calls offered per interval"));
}

// Rows may leave out the model, which then defaults to whole-agent Erlang C; only rows with
// fractional staff spell it out.
struct SubtitleCase {
    const char *name;
    plan::PlanOptions options;
    const char *subtitle;
    const char *model = "Erlang C: callers wait until answered \u00b7 whole agents";
};

void PrintTo(const SubtitleCase &row, std::ostream *out) {
    *out << row.name;
}

// Takes the forecast from the fixture and the options from the row, so the fixture's own options
// and result are not used by the test.
class ChartSubtitle : public SmallPlan, public ::testing::WithParamInterface<SubtitleCase> {};

TEST_P(ChartSubtitle, NamesModelGoalAnswerTimeCapAndShrinkage) {
    const SubtitleCase &c = GetParam();
    const plan::ChartDrawing d = plan::DrawPlanChart(plan::PlanForecast(forecast, c.options));
    const auto titles = Group(d, "title");
    // The chart title, the model line and the goal line, in drawing order.
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[1].text, c.model);
    EXPECT_EQ(titles[2].text, c.subtitle);
    // The same wording must appear in the description, so that the drawn subtitle and the text
    // alternative say the same thing.
    EXPECT_NE(d.description.find(c.model), std::string::npos) << d.description;
    EXPECT_NE(d.description.find(c.subtitle), std::string::npos) << d.description;
    EXPECT_NE(d.description.find(plan::kDefinitionsText), std::string::npos) << d.description;
}

// The targets of 90% and 30 s are both set whatever the goal is. That lets a row show that only
// the target belonging to its goal is printed. Zero for the cap or the shrinkage means none, and
// the subtitle says so in words.
plan::PlanOptions Options(plan::Goal goal, double answer, double cap, double shrinkage) {
    plan::PlanOptions o;
    o.goal = goal;
    o.serviceLevelPercent = 90;
    o.asaSeconds = 30;
    o.answerSeconds = answer;
    o.maxOccupancyPercent = cap;
    o.shrinkagePercent = shrinkage;
    return o;
}

// Adds the abandonment settings to a copy of the options. An empty patience keeps the callers
// waiting until answered (Erlang C), while a value selects Erlang A. With a limit of 0 the goal
// line does not mention abandonment.
plan::PlanOptions Abandoning(plan::PlanOptions o, std::optional<double> patience, double maxAbandon,
                             bool fractional) {
    o.patienceSeconds = patience;
    o.maxAbandonPercent = maxAbandon;
    o.fractional = fractional;
    return o;
}

// The rows vary the goal, cap, shrinkage, patience and staff step. The answer time is printed
// under both goals: as the target itself for a service level, and as "service level within 12.5 s"
// when the goal is the average speed of answer.
INSTANTIATE_TEST_SUITE_P(
    Options, ChartSubtitle,
    ::testing::Values(
        SubtitleCase{"ServiceLevelAlone", Options(plan::Goal::ServiceLevel, 15, 0, 0),
                     "Goal: 90% of calls answered within 15 s \u00b7 no occupancy cap \u00b7 "
                     "no shrinkage"},
        SubtitleCase{"ServiceLevelCappedWithShrinkage",
                     Options(plan::Goal::ServiceLevel, 20, 85, 22.5),
                     "Goal: 90% of calls answered within 20 s \u00b7 occupancy cap 85% \u00b7 "
                     "shrinkage 22.5%"},
        SubtitleCase{"Asa", Options(plan::Goal::Asa, 12.5, 90, 30),
                     "Goal: average speed of answer at most 30 s, service level within 12.5 s "
                     "\u00b7 occupancy cap 90% \u00b7 shrinkage 30%"},
        SubtitleCase{"PatienceAbandonCapFractional",
                     Abandoning(Options(plan::Goal::ServiceLevel, 20, 0, 0), 120, 5, true),
                     "Goal: 90% of calls answered within 20 s \u00b7 abandoned at most 5% "
                     "\u00b7 no occupancy cap \u00b7 no shrinkage",
                     "Erlang A: mean patience 120 s \u00b7 staff to 0.01 agent"},
        SubtitleCase{"RealErlangC", Abandoning(Options(plan::Goal::Asa, 20, 0, 10), {}, 0, true),
                     "Goal: average speed of answer at most 30 s, service level within 20 s "
                     "\u00b7 no occupancy cap \u00b7 shrinkage 10%",
                     "Erlang C for real staff: callers wait until answered \u00b7 staff to 0.01 "
                     "agent"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SmallPlan, SvgCarriesTitleAndDescriptionFirst) {
    const plan::ChartDrawing d = plan::DrawPlanChart(result);
    EXPECT_EQ(d.title, "Calls offered, workload and agents per interval: day.csv");
    EXPECT_NE(d.description.find("3 intervals of 30 minutes from 08:00 to 09:00"),
              std::string::npos)
        << d.description;
    // The peaks are the largest value of each series, here all from the 08:00 interval.
    EXPECT_NE(d.description.find("Peaks: 100 calls, 10 Erlangs, 14 agents required, 19 scheduled"),
              std::string::npos)
        << d.description;
    const std::string svg = plan::ChartSvg(d);
    // Finds the end of the opening svg tag, so the check below starts at the first byte of its
    // content whatever attributes the tag carries.
    const auto open = svg.find('>', svg.find("<svg")) + 1;
    // The 8 and 9 are the lengths of "\n<title>" and "</title>\n". The title holds no character
    // that XML escapes, so its length in the file is the same as in the drawing.
    EXPECT_EQ(svg.substr(open, 8 + d.title.size() + 9), "\n<title>" + d.title + "</title>\n");
    EXPECT_NE(svg.find("<desc>Calls offered per interval on the left axis;"), std::string::npos);
}

// A file name is any bytes but NUL and '/'; the chart shows it and stays well-formed XML.
TEST_F(SmallPlan, FileNameThatIsNotTextKeepsTheSvgWellFormed) {
    // Replaced after planning, since the chart takes the name from the plan. The name mixes an
    // escape byte, markup characters and two bytes that are not valid UTF-8: \xff cannot occur in
    // it, and \xc3 needs a continuation byte but is followed by a dot. The folder is expected to
    // be dropped.
    result.source = "/tmp/\x1b[31m<b>&\xff\xc3.csv";
    const std::string svg = plan::ChartSvg(plan::DrawPlanChart(result));
    EXPECT_NE(svg.find("<title>Calls offered, workload and agents per interval: "
                       "\uFFFD[31m&lt;b&gt;&amp;\uFFFD\uFFFD.csv</title>"),
              std::string::npos)
        << svg.substr(0, 400);
    // Covers the whole file, because the name could turn up in other places than the title. The
    // cast matters: where char is signed, the bytes of the replacement character are negative and
    // would fail the comparison.
    for (const char c : svg)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n')
            << "control byte " << static_cast<int>(c);
    EXPECT_EQ(svg.find('\xff'), std::string::npos);
}

struct TextCase {
    const char *name;
    std::string raw;
    std::string shown;
};

void PrintTo(const TextCase &row, std::ostream *out) {
    *out << row.name;
}

class Readable : public ::testing::TestWithParam<TextCase> {};

// The cases compare whole strings, so they also fix how many replacement characters appear.
TEST_P(Readable, ReplacesWhatIsNotText) {
    EXPECT_EQ(plan::ReadableText(GetParam().raw), GetParam().shown);
}

// A malformed sequence gives one replacement character per byte: the surrogate \xed\xa0\x80
// becomes three, and the cut-off \xe2\x82 two. A well-formed sequence for a character that must
// not be shown gives just one, as with the two-byte control \xc2\x85. Tabs and newlines are
// replaced as well, because the text is meant for a single line.
INSTANTIATE_TEST_SUITE_P(
    Text, Readable,
    ::testing::Values(TextCase{"Plain", "day 1.csv", "day 1.csv"},
                      TextCase{"Accented", "pr\xc3\xa9vision.csv", "pr\xc3\xa9vision.csv"},
                      TextCase{"Emoji", "\xf0\x9f\x93\x9e.csv", "\xf0\x9f\x93\x9e.csv"},
                      TextCase{"Latin1Byte", "pr\xe9vision", "pr\uFFFDvision"},
                      TextCase{"Escape", "\x1b[2J", "\uFFFD[2J"},
                      TextCase{"TabAndNewline", "a\tb\n", "a\uFFFDb\uFFFD"},
                      TextCase{"Delete", "a\x7f", "a\uFFFD"},
                      TextCase{"C1Control", "a\xc2\x85", "a\uFFFD"},
                      TextCase{"Overlong", "\xc0\xaf", "\uFFFD\uFFFD"},
                      TextCase{"Surrogate", "\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},
                      TextCase{"Noncharacter", "\xef\xbf\xbe", "\uFFFD"},
                      TextCase{"BeyondUnicode", "\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
                      TextCase{"CutShort", "a\xe2\x82", "a\uFFFD\uFFFD"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Chart, AYearIsMergedToOneColumnPerPixelKeepingPeaks) {
    plan::Forecast f;
    f.intervalMinutes = 15;
    std::vector<plan::IntervalResult> results;
    // 365 days × 96 quarter hours = 35,040 intervals. The start text is the same in each row; only
    // the minute count moves on.
    for (int i = 0; i < 35040; ++i) {
        // One interval stands out from an otherwise flat year. Its staff is raised to match, 70
        // against 10 required.
        const float calls = i == 20000 ? 900.0f : 100.0f;
        f.rows.push_back({"2026-01-01T00:00", 20454LL * 1440 + i * 15, calls, 180, i + 2});
        results.push_back({0, i == 20000 ? 70.0 : 10.0, 0, 0, 0, 0, i == 20000 ? 90.0 : 13.0});
    }
    const plan::ChartDrawing d = plan::DrawPlanChart(HandPlan(f, results));
    for (const auto &s : d.shapes) {
        if (s.group != plan::kRequiredSeries) continue;
        // Unmerged, the line would have 2 × 35,040 = 70,080 points.
        EXPECT_LE(s.points.size(), 2000u);
        // Starts below anything drawn, so the first point replaces it; the smallest y is the
        // highest point.
        double top = 1e9;
        for (const auto &pt : s.points)
            top = std::min(top, pt.y);
        // Merging has to keep the maximum. Averaged over just one day of 96 intervals, a 70 among
        // 10s would come to (70 + 95 × 10) / 96 = 10.6 and all but vanish.
        EXPECT_LT(top, s.points.front().y - 100); // the one peak interval survives
    }
}

} // namespace

namespace {

// Forecast rows of 15 minutes over `days` days from 2026-12-14, open from `open` to `close`
// o'clock, with more calls on weekdays than at weekends; planned by hand with staff that
// follows the calls.
plan::Plan OpeningHours(int days, int open, int close) {
    plan::Forecast f;
    f.intervalMinutes = 15;
    std::vector<plan::IntervalResult> results;
    const std::int64_t first = 20801LL * 1440; // 2026-12-14, a Monday
    for (int day = 0; day < days; ++day)
        for (int q = open * 4; q < close * 4; ++q) {
            // Day 0 is a Monday, so days 5 and 6 of each week are the weekend. The added 0 to 7
            // makes the calls ripple within a day: weekdays peak at 107 and weekend days at 47.
            const float calls = (day % 7 >= 5 ? 40.0f : 100.0f) + static_cast<float>(q % 8);
            f.rows.push_back({"2026-12-14T08:00", first + day * 1440 + q * 15, calls, 180,
                              static_cast<int>(f.rows.size()) + 2});
            results.push_back({calls / 5, calls / 7, 0, 0, 0, 0, calls / 6});
        }
    plan::PlanOptions options;
    // Needed for the scheduled series to be drawn at all; the tests below look for it.
    options.shrinkagePercent = 20;
    return HandPlan(f, results, options);
}

// Unlike the overload above, which copies, this returns pointers into the drawing, so the drawing
// must outlive them. A plain C string picks this overload as the exact match.
std::vector<const plan::ChartShape *> Group(const plan::ChartDrawing &d, const char *group) {
    std::vector<const plan::ChartShape *> shapes;
    for (const auto &s : d.shapes)
        if (s.group == group) shapes.push_back(&s);
    return shapes;
}

} // namespace

// Where the forecast skips time (a night, a weekend), each series breaks at the gap and the
// gap is marked; a forecast without one draws each series as one line.
TEST(Chart, GapsInTheForecastBreakTheLinesAndAreMarked) {
    const struct {
        const char *name;
        int days, open, close;
        // The number of unbroken stretches; there is one gap fewer than that.
        std::size_t runs;
    } cases[] = {{"TwoDaysWithANight", 2, 8, 20, 2},
                 {"AWeekOfDaytimes", 5, 8, 18, 5},
                 {"TwoWholeDays", 2, 0, 24, 1}};
    for (const auto &c : cases) {
        const plan::ChartDrawing d = plan::DrawPlanChart(OpeningHours(c.days, c.open, c.close));
        for (const char *series : {plan::kCallsSeries, plan::kWorkloadSeries, plan::kRequiredSeries,
                                   plan::kScheduledSeries}) {
            const auto shapes = Group(d, series);
            ASSERT_EQ(shapes.size(), c.runs) << c.name << " " << series;
            // Each run starts where the one before it ended: the evening never joins the morning.
            for (std::size_t k = 1; k < shapes.size(); ++k)
                EXPECT_NEAR(shapes[k]->points.front().x, shapes[k - 1]->points.back().x, 1e-9)
                    << c.name;
            // The stretches are equally long, so they share the plot width evenly: two of them
            // take half each. Skipped hours take up no width.
            const double perRun = (d.plot.right - d.plot.left) / static_cast<double>(c.runs);
            EXPECT_NEAR(shapes.front()->points.back().x - shapes.front()->points.front().x, perRun,
                        1e-6)
                << c.name << " " << series;
        }
        const auto gaps = Group(d, "gaps");
        // Only the dashed shapes are counted as marks, since the group may hold other shapes too.
        EXPECT_EQ(std::count_if(gaps.begin(), gaps.end(),
                                [](const plan::ChartShape *s) { return s->dashed; }),
                  static_cast<long>(c.runs - 1))
            << c.name;
        // Without gaps the group must be absent from the SVG, not merely empty.
        EXPECT_EQ(plan::ChartSvg(d).find("<g id=\"gaps\">") != std::string::npos, c.runs > 1)
            << c.name;
    }
}

// A year is drawn a week to a column, not a day (which alternates weekdays and weekends into a
// comb): the week's peak, with its quietest day's peak as the darker calls below it.
TEST(Chart, AYearIsDrawnByWeekWithItsQuietestDay) {
    // 364 days are exactly 52 weeks from a Monday, so no column covers part of a week.
    const plan::ChartDrawing d = plan::DrawPlanChart(OpeningHours(364, 0, 24));
    const auto calls = Group(d, plan::kCallsSeries);
    // The weekly peak comes first, and the quietest day's peak is laid over it.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]->points.size(), 52u * 2 + 2); // 52 weeks, and the two base corners
    // Point 0 is a base corner, so point 1 is the top of the first week: its weekday peak in one
    // shape, its weekend peak in the other.
    const double y100 = calls[0]->points[1].y, y40 = calls[1]->points[1].y;
    EXPECT_LT(y100, y40); // the busiest day above the quietest
    EXPECT_TRUE(calls[1]->stroke.empty());
    EXPECT_NE(calls[0]->fill, calls[1]->fill);
    EXPECT_NE(plan::ChartSvg(d).find("the peak over 1 week, the darker calls that of its "
                                     "quietest day"),
              std::string::npos);
    // Three months stay a column per day.
    EXPECT_EQ(Group(plan::DrawPlanChart(OpeningHours(91, 0, 24)), plan::kCallsSeries).size(), 1u);
}
