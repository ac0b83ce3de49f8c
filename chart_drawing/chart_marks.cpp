// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_marks.h"

#include <algorithm>
#include <cmath>

namespace protarion {
namespace {

constexpr int32_t YDivisions = 10;
// Any range has fewer than 16 spacings, plus one for the mark before min. More marks only come
// from ends so close together in magnitude that adding a spacing does not change the sum.
constexpr int32_t MaxXMarks = 64;

}  // namespace

// Code 234 means two rows of three columns, cell 4: column 3 % 3 = 0 and row 3 / 3 + 1 = 2, the
// lower left cell. The margins are fixed, so the plot size turns negative in a small cell: a cell
// 81 wide leaves 81 - 90 = -9.
ChartLayoutRecord ChartCellOf(int32_t width, int32_t height, int32_t code,
                              const ChartLayoutRecord& previous) {
  ChartLayoutRecord l = previous;
  l.CellIndex = code % 10;
  const int32_t columns = std::max((code / 10) % 10, 1);
  const int32_t rows = std::max(code / 100, 1);
  l.CellWidth = (width + 1) / columns;
  l.CellHeight = (height + 1) / rows;
  l.MarginLeft = 60;
  l.MarginRight = 30;
  l.MarginTop = 15;
  l.MarginBottom = 36;
  l.PlotWidth = l.CellWidth - l.MarginLeft - l.MarginRight;
  l.PlotHeight = l.CellHeight - l.MarginTop - l.MarginBottom;
  l.CellLeft = ((l.CellIndex - 1) % columns) * l.CellWidth;
  l.CellBottom = ((l.CellIndex - 1) / columns + 1) * l.CellHeight;
  return l;
}

int32_t PixelOf(double value) {
  constexpr double Reach = 1073741824.0;  // 2^30
  // NaN is caught first because clamp would pass it on to the integer conversion.
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(std::nearbyint(value), -Reach, Reach));
}

// A range of 250 has unit 100 and q = 3.5, so the spacing is 25; at 400 q reaches 5 and it is 100.
// Truncation goes towards zero, so a range of 0.5 has unit 1 and spacing 0.25.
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
    // Marks snap to multiples of the spacing. From 30 to 130 with spacing 25 the first is 25,
    // which lies before min and so gets no tick; the last is 150, beyond max and also without one.
    const double v = spacing * std::trunc((i * spacing + min) / spacing);
    marks.push_back({v, PixelOf((v - min) * plotWidth / range), min <= v && v <= max,
                     min + spacing / 2 < v && v < max - spacing / 2});
    if (v >= max) break;
  }
  return marks;
}

std::vector<AxisMark> YAxisMarks(double min, double max, int32_t plotHeight) {
  std::vector<AxisMark> marks;
  for (int32_t i = 1; i <= YDivisions; ++i) {
    const double fraction = static_cast<double>(i) / YDivisions;
    // Multiplying before dividing keeps whole-number ranges accurate: 3 * 1 / 10 gives the double
    // nearest 0.3, which 3 * 0.1 misses.
    marks.push_back({(max - min) * i / YDivisions + min, PixelOf(fraction * plotHeight), true, true});
  }
  return marks;
}

}  // namespace protarion
