// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_axes.h"

#include "palette_colours.h"
#include "picture_data.h"
#include "run_state.h"

namespace protarion {

// Lays out a chart cell and has one shared chart core draw its background and axes straight into
// the canvas's pixels. SetupChartCell comes first, because the other steps draw in the ChartLayout
// it stores.
ChartLayoutRecord ChartLayout;
int32_t YDecimals = 0;

namespace {

constexpr int32_t LabelPoints = 15;

// The axes' and labels' colour in the palette in use.
QColor LabelColor() { return QColor::fromRgba(SceneColoursOf(ActivePalette).ink); }

// Only colour and width reach the core; other pen settings do not affect the axes.
ChartPen PenOf(const Canvas& canvas) { return {canvas.PenColor().rgba(), canvas.PenWidth()}; }

}  // namespace

const ChartDrawing& DesktopChart() {
  static const ChartDrawing chart(BuiltPictureData().labels, PixelOrder::ArgbWord);
  return chart;
}

PixelView ChartPixels(Canvas& canvas) {
  QImage& bitmap = canvas.Bitmap();
  // The view counts its stride in pixels: a row of 4792 bytes gives 1198. It points into the
  // bitmap's own memory, so it must not outlive that.
  return {reinterpret_cast<uint32_t*>(bitmap.bits()), bitmap.bytesPerLine() / qsizetype{sizeof(QRgb)},
          bitmap.width(), bitmap.height()};
}

void SetupChartCell(Canvas& canvas, int32_t code) {
  // The canvas keeps the label font as the chart's text is set, for whatever draws on it next.
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.SetFontName(QStringLiteral("Arial Narrow"));
  canvas.SetFontBold(true);
  canvas.SetFontSize(LabelPoints);
  canvas.SetFontColor(LabelColor());
  ChartLayout = ChartCellOf(canvas.Width(), canvas.Height(), code, ChartLayout);
  ServeMessages();
}

void ClearPlotArea(Canvas& canvas) {
  const uint32_t background = SceneColoursOf(ActivePalette).background;
  // The core fills from `background`, not from this brush, which is set only for later drawing on
  // the canvas.
  canvas.SetBrushColor(QColor::fromRgba(background));
  DesktopChart().ClearCell(ChartPixels(canvas), ChartLayout, background);
  ServeMessages();
}

void DrawXAxis(Canvas& canvas, double min, double max) {
  canvas.SetFontColor(LabelColor());
  canvas.SetFontSize(LabelPoints);
  canvas.SetBrushStyle(BrushStyle::Clear);
  DesktopChart().DrawXAxis(ChartPixels(canvas), ChartLayout, min, max, PenOf(canvas));
  ServeMessages();
}

void DrawYAxis(Canvas& canvas, double min, double max) {
  canvas.SetBrushStyle(BrushStyle::Clear);
  // YDecimals is read at this call, so it must be set beforehand.
  DesktopChart().DrawYAxis(ChartPixels(canvas), ChartLayout, min, max, YDecimals, PenOf(canvas));
  ServeMessages();
}

}  // namespace protarion
