// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_axes.h"

#include <algorithm>
#include <cmath>

#include "format_fixed.h"
#include "run_state.h"

namespace protarion {

// Lays out one cell in a grid of charts and draws its black background and its axes.
// SetupChartCell must run first: it sets the font and stores the cell's geometry in the shared
// ChartLayout, from which the clearing and both axis drawers take their positions. The drawers get
// values and pixel offsets from XAxisMarks and YAxisMarks, then measure each label, also into
// ChartLayout, to place it.
ChartLayoutRecord ChartLayout;
// Applies to the y labels alone; x labels are written with no decimals.
int32_t YDecimals = 0;

namespace {

const QColor LabelColor(255, 255, 255);
constexpr int32_t LabelPoints = 15;
constexpr int32_t TickLength = 3;   // x ticks, downwards
constexpr int32_t YTickLength = 2;  // y ticks, to the left
constexpr int32_t YLabelGap = 4;    // between a y label's right edge and the axis
constexpr int32_t YDivisions = 10;
// Any range has fewer than 16 spacings, plus one for the mark before min. More marks only come
// from ends so close together in magnitude that adding a spacing does not change the sum.
constexpr int32_t MaxXMarks = 64;

void Line(Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

// Measures the label into ChartLayout and returns its text.
QString MeasureLabel(Canvas& canvas, double value, int32_t decimals) {
  const QString text = FormatFixed(value, decimals);
  ChartLayout.LabelWidth = canvas.TextWidth(text);
  ChartLayout.LabelHeight = canvas.TextHeight(text);
  return text;
}

}  // namespace

// NaN is caught first because the clamp would let it through to an undefined cast. The limit keeps
// infinities and huge values inside int32_t, with room to add an origin. In the default rounding
// mode halves go to the even pixel: 2.5 gives 2, 3.5 gives 4.
int32_t PixelOf(double value) {
  constexpr double Reach = 1073741824.0;  // 2^30
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(std::nearbyint(value), -Reach, Reach));
}

void SetupChartCell(Canvas& canvas, int32_t code) {
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.SetFontName(QStringLiteral("Arial Narrow"));
  canvas.SetFontBold(true);
  canvas.SetFontSize(LabelPoints);
  canvas.SetFontColor(LabelColor);

  ChartLayoutRecord& l = ChartLayout;
  // The digits of code are rows, columns and cell, with cells counted from 1, row by row from the
  // top. Code 224 is cell 4 of a 2 x 2 grid: CellLeft is one cell width, CellBottom two cell
  // heights. A zero for rows or columns counts as 1.
  l.CellIndex = code % 10;
  const int32_t columns = std::max((code / 10) % 10, 1);
  const int32_t rows = std::max(code / 100, 1);
  l.CellWidth = (canvas.Width() + 1) / columns;
  l.CellHeight = (canvas.Height() + 1) / rows;
  l.MarginLeft = 60;
  l.MarginRight = 30;
  l.MarginTop = 15;
  l.MarginBottom = 36;
  l.PlotWidth = l.CellWidth - l.MarginLeft - l.MarginRight;
  l.PlotHeight = l.CellHeight - l.MarginTop - l.MarginBottom;
  l.CellLeft = ((l.CellIndex - 1) % columns) * l.CellWidth;
  l.CellBottom = ((l.CellIndex - 1) / columns + 1) * l.CellHeight;
  ServeMessages();
}

void ClearPlotArea(Canvas& canvas) {
  const ChartLayoutRecord& l = ChartLayout;
  canvas.SetBrushColor(QColor(0, 0, 0));
  // The sums add up to the whole cell, so old labels in the margins go too.
  canvas.FillRect(l.CellLeft, l.CellBottom - (l.MarginBottom + l.PlotHeight + l.MarginTop),
                  l.CellLeft + (l.MarginLeft + l.PlotWidth + l.MarginRight), l.CellBottom);
  ServeMessages();
}

// Needs a positive range. 600 has unit 100 and q = 7, so the spacing is 100; 300 has q = 4, so it
// is 25.
double XTickSpacing(double range) {
  const double magnitude = std::trunc(std::log10(range));
  const double unit = std::pow(10.0, magnitude);
  const double q = range / unit + 1;
  return q >= 5 ? unit : unit / 4;
}

std::vector<AxisMark> XAxisMarks(double min, double max, int32_t plotWidth) {
  std::vector<AxisMark> marks;
  if (!(max > min) || !std::isfinite(min) || !std::isfinite(max)) return marks;
  const double range = max - min;
  const double spacing = XTickSpacing(range);
  for (int32_t i = 0; i < MaxXMarks; ++i) {
    // Snaps to a multiple of the spacing. From 130 to 730 the marks are 100, 200 and so on to 800;
    // the first and last lie outside the range and get no tick.
    const double v = spacing * std::trunc((i * spacing + min) / spacing);
    // Labels keep half a spacing away from both ends, leaving room for the one at max: in that
    // example 700 has a tick but no label.
    marks.push_back({v, PixelOf((v - min) * plotWidth / range), min <= v && v <= max,
                     min + spacing / 2 < v && v < max - spacing / 2});
    if (v >= max) break;
  }
  return marks;
}

// Ten equal steps, none at min itself. Offsets count upwards from the origin, so DrawYAxis
// subtracts them.
std::vector<AxisMark> YAxisMarks(double min, double max, int32_t plotHeight) {
  std::vector<AxisMark> marks;
  for (int32_t i = 1; i <= YDivisions; ++i) {
    const double fraction = static_cast<double>(i) / YDivisions;
    marks.push_back({(max - min) * i / YDivisions + min, PixelOf(fraction * plotHeight), true, true});
  }
  return marks;
}

void DrawXAxis(Canvas& canvas, double min, double max) {
  canvas.SetFontColor(LabelColor);
  canvas.SetFontSize(LabelPoints);
  canvas.SetBrushStyle(BrushStyle::Clear);
  const ChartLayoutRecord& l = ChartLayout;
  const int32_t ox = l.OriginX();
  const int32_t oy = l.OriginY();
  const int32_t right = ox + l.PlotWidth;
  Line(canvas, ox, oy, right, oy);
  const std::vector<AxisMark> marks = XAxisMarks(min, max, l.PlotWidth);
  // An empty or non-finite range gives no marks, and then only the axis line is drawn.
  if (!marks.empty()) {
    // The right end is always labelled with max, whether or not a tick falls there.
    Line(canvas, right, oy, right, oy + TickLength);
    QString text = MeasureLabel(canvas, max, 0);
    canvas.TextOut(right - ChartLayout.LabelWidth / 2, oy + TickLength, text);
    for (const AxisMark& mark : marks) {
      const int32_t x = ox + mark.Offset;
      if (mark.Tick) Line(canvas, x, oy, x, oy + TickLength);
      if (mark.Label) {
        text = MeasureLabel(canvas, mark.Value, 0);
        canvas.TextOut(x - ChartLayout.LabelWidth / 2, oy + TickLength, text);
      }
    }
  }
  ServeMessages();
}

// Sets no font, so the labels use the one the earlier calls left on the canvas.
void DrawYAxis(Canvas& canvas, double min, double max) {
  canvas.SetBrushStyle(BrushStyle::Clear);
  const ChartLayoutRecord& l = ChartLayout;
  const int32_t ox = l.OriginX();
  const int32_t oy = l.OriginY();
  Line(canvas, ox, oy - l.PlotHeight, ox, oy);
  for (const AxisMark& mark : YAxisMarks(min, max, l.PlotHeight)) {
    const int32_t y = oy - mark.Offset;
    Line(canvas, ox, y, ox - YTickLength, y);
    const QString text = MeasureLabel(canvas, mark.Value, YDecimals);
    canvas.TextOut(ox - YLabelGap - ChartLayout.LabelWidth, y - ChartLayout.LabelHeight / 2, text);
  }
  ServeMessages();
}

}  // namespace protarion
