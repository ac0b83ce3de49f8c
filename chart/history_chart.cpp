// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_chart.h"

#include <vector>

#include "chart_axes.h"
#include "history.h"
#include "run_state.h"
#include "palette_colours.h"

namespace protarion {

ChartRangeRecord ChartRange;

namespace {

constexpr int32_t WholeImage = 111;

// With the pen set on the canvas, as the window has always drawn its curves.
void DrawCurve(Canvas& chart, const std::vector<int32_t>& counts, QColor color) {
  chart.SetPenColor(color);
  chart.SetPenWidth(4);
  // Read when the curve starts; a history that cannot hold every sample shows what it holds.
  DesktopChart().DrawCurve(ChartPixels(chart), ChartLayout, counts, HistoryCount, ChartRange.XMax,
                           ChartRange.YMax, {color.rgba(), 4});
}

QColor CurveColour(Species species) {
  const Rgb c = ColoursOf(ActivePalette, species).curve;
  return QColor(c.red, c.green, c.blue);
}

}  // namespace

void DrawHistoryChart(Canvas& chart, int32_t yMax) {
  ChartRange.XMin = 0;
  ChartRange.XMax = static_cast<float>(HistoryCount);
  ChartRange.YMin = 0;
  ChartRange.YMax = static_cast<float>(yMax);
  chart.SetPenColor(QColor::fromRgba(SceneColoursOf(ActivePalette).ink));
  chart.SetPenWidth(2);
  SetupChartCell(chart, WholeImage);
  ClearPlotArea(chart);
  DrawXAxis(chart, ChartRange.XMin, ChartRange.XMax);
  YDecimals = 0;
  DrawYAxis(chart, ChartRange.YMin, ChartRange.YMax);
  DrawCurve(chart, HistoryH, CurveColour(Species::H));
  DrawCurve(chart, HistoryHe4, CurveColour(Species::He4));
  ServeMessages();
}

void HistoryTick(Canvas& chart, int32_t sliderPosition) {
  RecordSample();
  DrawHistoryChart(chart, sliderPosition);
}

}  // namespace protarion
