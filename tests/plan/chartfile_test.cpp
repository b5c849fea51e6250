// SPDX-License-Identifier: MIT
// A chart file: its format by the name's ending in any case, and a renderer's failure named.
#include "plan/chartfile.h"
#include "plan/commandargs.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace {

using plan::ChartFormat;

// Checks how a chart path maps to a format and what happens when a PNG cannot be drawn. A table
// pairs each path with the expected format, and one parameterised test compares them. A separate
// test hands plan::ChartFileBytes a renderer that fails and reads the message of the exception.
struct FormatCase {
    const char *name;
    const char *path;
    // An empty optional means that the path names no known chart format, which is a result to
    // compare and not a skipped check.
    std::optional<ChartFormat> format;
};

void PrintTo(const FormatCase &row, std::ostream *out) {
    *out << row.name;
}

class ChartFormatOf : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ChartFormatOf, ReadsTheEnding) {
    EXPECT_EQ(plan::ChartFormatOf(GetParam().path), GetParam().format);
}

// Only the end of the name counts: "charts.svg/day.png" is a PNG although ".svg" comes first, and
// "day.svgz" matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Names, ChartFormatOf,
    ::testing::Values(FormatCase{"Svg", "day.svg", ChartFormat::Svg},
                      FormatCase{"SvgInCapitals", "DAY.SVG", ChartFormat::Svg},
                      FormatCase{"PngInMixedCase", "week.PnG", ChartFormat::Png},
                      FormatCase{"OnlyTheEnding", ".png", ChartFormat::Png},
                      FormatCase{"InAFolder", "charts.svg/day.png", ChartFormat::Png},
                      FormatCase{"NoDot", "svg", std::nullopt},
                      FormatCase{"LongerEnding", "day.svgz", std::nullopt},
                      FormatCase{"OtherFormat", "day.pdf", std::nullopt},
                      FormatCase{"Empty", "", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ChartFile, PngNeedsARendererAndItsFailureIsNamed) {
    const plan::ChartDrawing drawing;
    // An empty renderer is refused for PNG alone, because SVG is produced without one.
    EXPECT_THROW(plan::RefuseUndrawableChart(ChartFormat::Png, {}), plan::UsageError);
    EXPECT_NO_THROW(plan::RefuseUndrawableChart(ChartFormat::Svg, {}));
    EXPECT_EQ(plan::ChartFileBytes(drawing, ChartFormat::Svg, "day.svg", {}),
              plan::ChartSvg(drawing));
    const plan::PngRenderer failing = [](const plan::ChartDrawing &, std::string &,
                                         std::string &error) {
        error = "no display";
        return false;
    };
    try {
        plan::ChartFileBytes(drawing, ChartFormat::Png, "day.png", failing);
        // Reached only when nothing was thrown; without it a swallowed failure would let the test
        // pass.
        ADD_FAILURE() << "a failed rendering was written";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "cannot draw day.png: no display");
    }
}

} // namespace
