// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame of a chart: a cell of a grid laid over an image, a plot area with fixed margins inside
// it, and an x axis with automatically spaced ticks and a y axis with ten divisions, both labelled.
// Every drawing operation ends by serving the pending window messages once.
#include <cstdint>
#include <vector>

#include "canvas.h"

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

// Written by SetupChartCell only; all zeros until its first call.
extern ChartLayoutRecord ChartLayout;
// Decimals of the y-axis labels.
extern int32_t YDecimals;

// A real as a pixel coordinate: nearest integer, ties to even. Values beyond the reach of any
// image (and NaN, as 0) are held to +-2^30 so the conversion is always defined.
int32_t PixelOf(double value);

// Lays the cell `code` over the canvas (hundreds and above: rows, tens: columns, units: cell
// number) and sets the label font. Rows or columns below 1 count as 1.
void SetupChartCell(Canvas& canvas, int32_t code);
// Fills the current cell black; the brush stays black and solid.
void ClearPlotArea(Canvas& canvas);
// The x axis from min (left end) to max (right end), with the pen the caller has set. Needs
// max > min; otherwise (or with a non-finite end) only the axis line is drawn.
void DrawXAxis(Canvas& canvas, double min, double max);
// The y axis from min (bottom) to max (top): ten ticks and labels with YDecimals decimals.
void DrawYAxis(Canvas& canvas, double min, double max);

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
