// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace protarion {
namespace {

// Checks the series chart both as pixels and as SVG text, drawn from the same content. The sample
// made here has three curves but only two atom counts, which tells apart what goes by atom count
// (colours, legend rows) from what goes by run (polylines). The other cases strain the layout with
// more atom counts than the legend can hold, and with no frames or no curves at all.
SeriesChartContent TwoAtomCounts() {
  SeriesChartContent c;
  c.frames = 40;
  c.sampleEvery = 10;
  c.curves = {{500, {25, 25, 26, 27, 30}}, {1000, {50, 50, 52, 55, 60}}, {500, {25, 25, 25, 26, 28}}};
  return c;
}

std::set<uint32_t> ColoursOf(const std::vector<uint32_t>& pixels) { return {pixels.begin(), pixels.end()}; }

TEST(SeriesChartTest, EachAtomCountHasItsColourInThePictureAndTheLegend) {
  const SeriesChartContent content = TwoAtomCounts();
  const SeriesChartGeometry g = SeriesChartGeometryOf(400, 300, content);
  EXPECT_EQ(g.atoms, (std::vector<int32_t>{500, 1000}));
  EXPECT_EQ(g.legendRows, 2);
  // The highest sample of any curve, the last one of the 1000 atoms.
  EXPECT_EQ(g.yMax, 60);
  std::vector<uint32_t> pixels(400 * 300);
  DrawSeriesChart({pixels.data(), 400, 400, 300}, content);
  const std::set<uint32_t> colours = ColoursOf(pixels);
  EXPECT_TRUE(colours.count(SeriesColour(0)));
  EXPECT_TRUE(colours.count(SeriesColour(1)));
  EXPECT_FALSE(colours.count(SeriesColour(2))) << "two atom counts, two colours";
  EXPECT_NE(SeriesColour(0), SeriesColour(1));

  const std::string svg = SeriesChartSvg(400, 300, content);
  EXPECT_NE(svg.find(">N=500</text>"), std::string::npos);
  EXPECT_NE(svg.find(">N=1000</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Frame</text>"), std::string::npos);
  EXPECT_NE(svg.find(">He4</text>"), std::string::npos);
  // A rough check that each tag is closed and no stray angle bracket got into the text.
  EXPECT_EQ(std::count(svg.begin(), svg.end(), '<') - std::count(svg.begin(), svg.end(), '>'), 0);
  size_t polylines = 0;
  // Searching on from at + 1 steps past the match just found; from at itself the loop would never
  // end.
  for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1))
    ++polylines;
  EXPECT_EQ(polylines, 3u);
}

TEST(SeriesChartTest, TheLegendStopsWhereThePlotEnds) {
  SeriesChartContent content;
  content.frames = 10;
  for (int32_t n = 0; n < 60; ++n) content.curves.push_back({n, {0, 1}});
  const SeriesChartGeometry g = SeriesChartGeometryOf(300, 200, content);
  EXPECT_LT(g.legendRows, 60);
  EXPECT_GT(g.legendRows, 0);
  std::vector<uint32_t> pixels(300 * 200);
  // Nothing is asserted afterwards: drawing with a shortened legend only has to complete.
  DrawSeriesChart({pixels.data(), 300, 300, 200}, content);
}

TEST(SeriesChartTest, ASeriesWithoutFramesOrRunsStillDrawsItsAxes) {
  for (const SeriesChartContent& content : {SeriesChartContent{}, SeriesChartContent{{{500, {25}}}, 0, 1}}) {
    // Filled with a colour the chart is not expected to use, so that a pixel left undrawn shows
    // up.
    std::vector<uint32_t> pixels(100 * 80, 0x12345678u);
    DrawSeriesChart({pixels.data(), 100, 100, 80}, content);
    EXPECT_TRUE(ColoursOf(pixels).count(0xffffffffu));
    EXPECT_FALSE(ColoursOf(pixels).count(0x12345678u)) << "the whole picture is cleared";
    EXPECT_NE(SeriesChartSvg(100, 80, content).find("</svg>"), std::string::npos);
  }
}

}  // namespace
}  // namespace protarion
