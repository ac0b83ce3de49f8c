// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame of the window's chart on its canvas: a cell of a grid laid over the image, a plot area
// with fixed margins inside it, and an x axis with automatically spaced ticks and a y axis with
// ten divisions, both labelled, drawn by the chart core (chart_drawing/) with the canvas's pen.
// Every drawing operation ends by serving the pending window messages once.
#include <cstdint>

#include "canvas.h"
#include "chart_drawing.h"
#include "chart_marks.h"

namespace protarion {

// Written by SetupChartCell only; all zeros until its first call.
extern ChartLayoutRecord ChartLayout;
// Decimals of the y-axis labels.
extern int32_t YDecimals;

// Lays the cell `code` over the canvas (hundreds and above: rows, tens: columns, units: cell
// number) and sets the label font. Rows or columns below 1 count as 1.
void SetupChartCell(Canvas& canvas, int32_t code);
// Fills the current cell with the palette's background; the brush stays in it, solid.
void ClearPlotArea(Canvas& canvas);
// The x axis from min (left end) to max (right end), with the pen the caller has set. Needs
// max > min; otherwise (or with a non-finite end) only the axis line is drawn.
void DrawXAxis(Canvas& canvas, double min, double max);
// The y axis from min (bottom) to max (top): ten ticks and labels with YDecimals decimals.
void DrawYAxis(Canvas& canvas, double min, double max);

// The chart core with the desktop's label glyphs, in QImage's pixel order.
const ChartDrawing& DesktopChart();
// The canvas's bitmap as the core's pixels.
PixelView ChartPixels(Canvas& canvas);

}  // namespace protarion
