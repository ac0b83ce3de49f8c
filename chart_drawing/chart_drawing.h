// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The population chart without a toolkit: cell, plot area (black, or light for a projector), both axes with their ticks and
// labels, and the curves, drawn into 32-bit pixel rows. The window (step by step, serving its
// messages between the steps), protarion-sim and the web edition all draw with it, so their
// charts are the same to the byte.
#include <cstdint>
#include <span>

#include "chart_marks.h"
#include "label_font.h"
#include "picture_data.h"
#include "pixel_order.h"
#include "pixel_sprite.h"

namespace protarion {

// A pen as the chart draws with it: an opaque 0xAARRGGBB colour and a width of 2 or more
// (thinner pens are drawn 2 wide), with round ends.
struct ChartPen {
  uint32_t argb;
  int32_t width;
};

// What a whole chart shows: slots 1 .. count of both curves (slot 0 unused), the y axis
// reaching yMax, and its colours as 0xAARRGGBB: the curves, the cell, axes and labels.
struct ChartContent {
  std::span<const int32_t> h;
  std::span<const int32_t> he4;
  int32_t count = 0;
  int32_t yMax = 1;
  uint32_t hColour = 0xffff0000u;
  uint32_t he4Colour = 0xffffff00u;
  uint32_t background = 0xff000000u;
  uint32_t inkColour = 0xffffffffu;
};

class ChartDrawing {
 public:
  // The label glyphs must outlive the drawing; colours go into the image's pixel order.
  ChartDrawing(const LabelFontData& labels, PixelOrder order) : font_(labels), order_(order) {}

  // Fills the cell with the background (0xAARRGGBB), as far as the image reaches.
  void ClearCell(PixelView image, const ChartLayoutRecord& layout, uint32_t background) const;
  // The axes' labels are drawn in their pen's colour.
  // The x axis from min (left end) to max (right end) with its ticks and whole-number labels; the
  // size of the last label measured goes into layout. Needs max > min; otherwise (or with a
  // non-finite end) only the axis line is drawn.
  void DrawXAxis(PixelView image, ChartLayoutRecord& layout, double min, double max, ChartPen pen) const;
  // The y axis from min (bottom) to max (top): ten ticks and labels with `decimals` decimals.
  void DrawYAxis(PixelView image, ChartLayoutRecord& layout, double min, double max, int32_t decimals,
                 ChartPen pen) const;
  // Sample k (1 .. last, as far as counts reaches) at k / xMax of the plot width and
  // counts[k] / yMax of its height, joined by lines; nothing is clipped to the plot area.
  void DrawCurve(PixelView image, const ChartLayoutRecord& layout, std::span<const int32_t> counts,
                 int64_t last, double xMax, double yMax, ChartPen pen) const;

  // The whole chart on the whole image, as the window draws it once a second.
  ChartLayoutRecord Draw(PixelView image, const ChartContent& content) const;

  const LabelFont& Font() const { return font_; }

 private:
  void Line(PixelView image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, ChartPen pen) const;
  // Measures the label into layout and draws it with its cell's top-left corner at (x, y), x
  // taken from the measured width.
  template <typename Place>
  void Label(PixelView image, ChartLayoutRecord& layout, double value, int32_t decimals, uint32_t argb,
             Place place) const;

  LabelFont font_;
  PixelOrder order_;
};

}  // namespace protarion
