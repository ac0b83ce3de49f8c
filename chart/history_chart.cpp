// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_chart.h"

#include <algorithm>
#include <vector>

#include "chart_axes.h"
#include "history.h"
#include "run_state.h"
#include "palette_colours.h"

namespace protarion {

ChartRangeRecord ChartRange;

namespace {

constexpr int32_t WholeImage = 111;

// Sample k at k / XMax of the plot width and count / YMax of its height, both quotients first.
// The float range values are whole numbers and widen to double exactly; the arithmetic is double.
void DrawCurve(Canvas& chart, const std::vector<int32_t>& counts, QColor color) {
  chart.SetPenColor(color);
  chart.SetPenWidth(4);
  const ChartLayoutRecord& l = ChartLayout;
  const double xMax = ChartRange.XMax;
  const double yMax = ChartRange.YMax;
  // Read when the curve starts; a history that cannot hold every sample shows what it holds.
  const int32_t last = std::min<int64_t>(HistoryCount, static_cast<int64_t>(counts.size()) - 1);
  for (int32_t k = 1; k <= last; ++k) {
    const int32_t x = l.OriginX() + PixelOf(k / xMax * l.PlotWidth);
    const int32_t y = l.OriginY() - PixelOf(counts[k] / yMax * l.PlotHeight);
    if (k == 1)
      chart.MoveTo(x, y);
    else
      chart.LineTo(x, y);
  }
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
  chart.SetPenColor(QColor(255, 255, 255));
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
