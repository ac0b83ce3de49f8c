// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The geometry of a chart: a cell of a grid laid over an image, a plot area with fixed margins
// inside it, the ticks of an x axis spaced by the range and the ten of a y axis. Numbers only.
#include <cstdint>
#include <vector>

namespace protarion {

// Pixels of the image: x to the right, y downwards, so a cell's bottom has the larger y.
struct ChartLayoutRecord {
  int32_t CellIndex = 0;  // 1-based, left to right, then top to bottom
  int32_t CellLeft = 0;
  int32_t CellBottom = 0;
  int32_t CellWidth = 0;
  int32_t CellHeight = 0;
  int32_t MarginLeft = 0;  // room for the y labels
  int32_t MarginRight = 0;
  int32_t MarginBottom = 0;  // room for the x labels
  int32_t MarginTop = 0;
  int32_t PlotWidth = 0;
  int32_t PlotHeight = 0;
  int32_t LabelWidth = 0;  // size of the axis label measured last
  int32_t LabelHeight = 0;

  // The plot origin, where the axes meet.
  int32_t OriginX() const { return CellLeft + MarginLeft; }
  int32_t OriginY() const { return CellBottom - MarginBottom; }
};

// The cell `code` of an image of that size (hundreds and above: rows, tens: columns, units: cell
// number); rows or columns below 1 count as 1. The label size stays as it was in `previous`.
ChartLayoutRecord ChartCellOf(int32_t width, int32_t height, int32_t code, const ChartLayoutRecord& previous);

// A real as a pixel coordinate: nearest integer, ties to even. Values beyond the reach of any
// image (and NaN, as 0) are held to +-2^30 so the conversion is always defined.
int32_t PixelOf(double value);

// Distance between two x ticks for a range > 0: the power of ten below the range, or a quarter
// of it while the range is less than four such units.
double XTickSpacing(double range);

// One tick position of an axis: its value, its distance in pixels from the origin along the
// axis, and whether it gets a tick and a label.
struct AxisMark {
  double Value;
  int32_t Offset;
  bool Tick;
  bool Label;
};
// The marks of the x axis from the left end on, the first at or beyond max included; the right
// end's own tick and label are not among them. Empty unless max > min, both finite.
std::vector<AxisMark> XAxisMarks(double min, double max, int32_t plotWidth);
// The ten marks of the y axis from the bottom up (offsets upwards from the origin).
std::vector<AxisMark> YAxisMarks(double min, double max, int32_t plotHeight);

}  // namespace protarion
