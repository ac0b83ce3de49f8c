// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line of pen width 2 or more with round caps, filled in one colour without antialiasing, pixel
// for pixel as the desktop's raster painter fills it: the pen's outline (both sides offset by
// half the width, each cap two cubic quarter circles) in 26.6 fixed point, the caps split until
// flat in whole numbers, and every pixel whose centre lies inside filled, row by row in 16.16
// fixed point. So the chart's axes and curves are the same pixels on the desktop and the web.
#include <cstdint>

#include "pixel_sprite.h"

namespace protarion {

// Fills the line from (x1, y1) to (x2, y2) with colour (a pixel of the image's order); what lies
// outside the image is cut off. A line of no length paints nothing, as on the desktop.
void FillWideLine(PixelView image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width,
                  uint32_t colour);

}  // namespace protarion
