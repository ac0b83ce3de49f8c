// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_drawing.h"

#include <algorithm>
#include <string>

#include "format_fixed.h"
#include "wide_line.h"

namespace protarion {
namespace {

// The x labels hang from the row where the ticks end, so this also sets how far below the axis
// their text starts.
constexpr int32_t TickLength = 3;   // x ticks, downwards
constexpr int32_t YTickLength = 2;  // y ticks, to the left
constexpr int32_t YLabelGap = 4;    // between a y label's right edge and the axis
// ChartCellOf reads the digits as one row, one column, cell 1.
constexpr int32_t WholeImage = 111;
constexpr int32_t AxisWidth = 2;
constexpr int32_t CurveWidth = 4;

}  // namespace

// The colour goes into the image's pixel order here, so callers pass 0xAARRGGBB and must not
// convert it first. FillWideLine returns at once when both ends coincide, so two samples on the
// same pixel add nothing.
void ChartDrawing::Line(PixelView image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, ChartPen pen) const {
  FillWideLine(image, x1, y1, x2, y2, std::max(pen.width, 2), InOrder(pen.argb, order_));
}

// The position comes from a callable because it depends on the text's measured size: x labels are
// centred on their tick and y labels end at a fixed gap from the axis. The size is stored in
// layout first, so each label overwrites the size left by the one before it.
template <typename Place>
void ChartDrawing::Label(PixelView image, ChartLayoutRecord& layout, double value, int32_t decimals,
                         uint32_t argb, Place place) const {
  const std::string text = FormatFixed(value, decimals);
  layout.LabelWidth = font_.Width(text);
  layout.LabelHeight = font_.Height();
  const auto [x, y] = place(layout.LabelWidth, layout.LabelHeight);
  font_.Draw(image, x, y, text, InOrder(argb, order_));
}

// The cell can reach past the image, since ChartCellOf adds one to each side before dividing: a
// 400 x 300 image gives a cell of 401 x 301, cut back here to 400 x 300. Right and bottom are
// exclusive, and a cell wholly outside leaves the loops empty.
void ChartDrawing::ClearCell(PixelView image, const ChartLayoutRecord& l, uint32_t background) const {
  const int64_t left = std::max<int64_t>(l.CellLeft, 0);
  const int64_t right =
      std::min<int64_t>(int64_t{l.CellLeft} + l.MarginLeft + l.PlotWidth + l.MarginRight, image.width);
  const int64_t top =
      std::max<int64_t>(int64_t{l.CellBottom} - (l.MarginBottom + l.PlotHeight + l.MarginTop), 0);
  const int64_t bottom = std::min<int64_t>(l.CellBottom, image.height);
  const uint32_t fill = InOrder(background, order_);
  for (int64_t y = top; y < bottom; ++y)
    for (int64_t x = left; x < right; ++x) image.bits[y * image.stride + x] = fill;
}

void ChartDrawing::DrawXAxis(PixelView image, ChartLayoutRecord& l, double min, double max,
                             ChartPen pen) const {
  const int32_t ox = l.OriginX();
  const int32_t oy = l.OriginY();
  const int32_t right = ox + l.PlotWidth;
  Line(image, ox, oy, right, oy, pen);
  const std::vector<AxisMark> marks = XAxisMarks(min, max, l.PlotWidth);
  if (marks.empty()) return;
  // The right end is always labelled with max, whether or not a tick falls there.
  Line(image, right, oy, right, oy + TickLength, pen);
  const auto under = [oy](int32_t x) {
    return [x, oy](int32_t width, int32_t) { return std::pair{x - width / 2, oy + TickLength}; };
  };
  // max is not labelled twice, because XAxisMarks withholds labels within half a spacing of either
  // end. From 0 to 100 the spacing is 25: ticks fall at 0, 25, 50, 75 and 100, but the loop labels
  // only 25, 50 and 75.
  Label(image, l, max, 0, pen.argb, under(right));
  for (const AxisMark& mark : marks) {
    const int32_t x = ox + mark.Offset;
    if (mark.Tick) Line(image, x, oy, x, oy + TickLength, pen);
    if (mark.Label) Label(image, l, mark.Value, 0, pen.argb, under(x));
  }
}

// The marks start one tenth up, so min itself gets neither tick nor label. There is no check of
// the range as on the x axis: with min and max both 0, ten ticks are still drawn, each labelled 0.
void ChartDrawing::DrawYAxis(PixelView image, ChartLayoutRecord& l, double min, double max, int32_t decimals,
                             ChartPen pen) const {
  const int32_t ox = l.OriginX();
  const int32_t oy = l.OriginY();
  Line(image, ox, oy - l.PlotHeight, ox, oy, pen);
  for (const AxisMark& mark : YAxisMarks(min, max, l.PlotHeight)) {
    const int32_t y = oy - mark.Offset;
    Line(image, ox, y, ox - YTickLength, y, pen);
    Label(image, l, mark.Value, decimals, pen.argb, [ox, y](int32_t width, int32_t height) {
      return std::pair{ox - YLabelGap - width, y - height / 2};
    });
  }
}

void ChartDrawing::DrawCurve(PixelView image, const ChartLayoutRecord& l, std::span<const int32_t> counts,
                             int64_t last, double xMax, double yMax, ChartPen pen) const {
  // The size is made signed before 1 is taken off, so an empty span gives -1 and the loop does not
  // run.
  last = std::min<int64_t>(last, static_cast<int64_t>(counts.size()) - 1);
  int32_t previousX = 0, previousY = 0;
  for (int64_t k = 1; k <= last; ++k) {
    // Both quotients first, in double, as the window has always placed its samples.
    const int32_t x = l.OriginX() + PixelOf(static_cast<double>(k) / xMax * l.PlotWidth);
    // A yMax of 0 makes the quotient infinite or NaN; PixelOf turns either into a defined integer.
    const int32_t y = l.OriginY() - PixelOf(counts[static_cast<size_t>(k)] / yMax * l.PlotHeight);
    // The first sample only sets the starting point, so a curve shows from two samples on.
    if (k > 1) Line(image, previousX, previousY, x, y, pen);
    previousX = x;
    previousY = y;
  }
}

// The order matters: clearing overwrites the whole cell, and the curves come after the axes so
// that they lie on top, He4 over H where they meet. The returned layout holds the size of the
// topmost y label, the last one measured. With a count of 0 the x axis is a bare line and no curve
// is drawn.
ChartLayoutRecord ChartDrawing::Draw(PixelView image, const ChartContent& c) const {
  ChartLayoutRecord layout = ChartCellOf(image.width, image.height, WholeImage, {});
  const ChartPen axes{c.inkColour, AxisWidth};
  ClearCell(image, layout, c.background);
  // The ends are whole numbers kept in single precision, as the window keeps them.
  const double xMax = static_cast<float>(c.count);
  const double yMax = static_cast<float>(c.yMax);
  DrawXAxis(image, layout, 0, xMax, axes);
  DrawYAxis(image, layout, 0, yMax, 0, axes);
  DrawCurve(image, layout, c.h, c.count, xMax, yMax, {c.hColour, CurveWidth});
  DrawCurve(image, layout, c.he4, c.count, xMax, yMax, {c.he4Colour, CurveWidth});
  return layout;
}

}  // namespace protarion
