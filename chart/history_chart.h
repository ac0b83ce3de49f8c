// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The population chart: once a second a sample of the H and He4 counts is taken and the whole
// chart redrawn, H in red and He4 in yellow (or their colours in the active palette) over every
// sample of the current run.
#include <cstdint>

#include "canvas.h"

namespace protarion {

// The values at the ends of the axes, whole numbers, set at every redraw.
struct ChartRangeRecord {
  float XMin = 0;
  float XMax = 0;
  float YMin = 0;
  float YMax = 0;
};
extern ChartRangeRecord ChartRange;

// Redraws the chart of the samples stored so far on the whole canvas: the x axis counts samples,
// the y axis runs from 0 to yMax (the slider position in the window). Counts above yMax are drawn
// above the plot area, not clipped. Samples beyond what the history holds are not drawn.
void DrawHistoryChart(Canvas& chart, int32_t yMax);

// One tick of the sampling timer: records a sample, then redraws the chart.
void HistoryTick(Canvas& chart, int32_t sliderPosition);

}  // namespace protarion
