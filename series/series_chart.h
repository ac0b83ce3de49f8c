// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart of a series: He4 over frames for every run, one colour per atom count, a legend of
// the atom counts and both axes titled. Drawn into pixels with the chart core, or written as SVG
// with the same geometry.
#include <cstdint>
#include <string>
#include <vector>

#include "chart_marks.h"
#include "pixel_sprite.h"

namespace protarion {

struct SeriesCurve {
  int32_t atoms = 0;
  std::vector<int32_t> he4;  // slot k (from 1) is sample k; slot 0 is unused
};

struct SeriesChartContent {
  std::vector<SeriesCurve> curves;
  int64_t frames = 0;
  int64_t sampleEvery = 1;
};

inline constexpr const char* SeriesXTitle = "Frame";
inline constexpr const char* SeriesYTitle = "He4";

// Where everything goes on a width x height picture.
struct SeriesChartGeometry {
  ChartLayoutRecord layout;
  double xMax = 0;             // frames at the right end
  double yMax = 1;             // He4 at the top: the most any run reached, at least 1
  double samplesAcross = 0;    // samples the plot width spans
  std::vector<int32_t> atoms;  // the atom counts in their first order, one colour each
  int32_t legendRows = 0;      // the atom counts the legend has room for
};
SeriesChartGeometry SeriesChartGeometryOf(int32_t width, int32_t height, const SeriesChartContent& content);

// The colour of the k-th atom count, 0xAARRGGBB, bright on the black plot.
uint32_t SeriesColour(size_t k);
// The legend's text for an atom count: "N=500".
std::string SeriesLegendText(int32_t atoms);

// The picture in 0xAARRGGBB words.
void DrawSeriesChart(PixelView image, const SeriesChartContent& content);

std::string SeriesChartSvg(int32_t width, int32_t height, const SeriesChartContent& content);

}  // namespace protarion
