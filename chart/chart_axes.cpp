// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_axes.h"

#include "picture_data.h"
#include "run_state.h"

namespace protarion {

ChartLayoutRecord ChartLayout;
int32_t YDecimals = 0;

namespace {

const QColor LabelColor(255, 255, 255);
constexpr int32_t LabelPoints = 15;

ChartPen PenOf(const Canvas& canvas) { return {canvas.PenColor().rgba(), canvas.PenWidth()}; }

}  // namespace

const ChartDrawing& DesktopChart() {
  static const ChartDrawing chart(BuiltPictureData().labels, PixelOrder::ArgbWord);
  return chart;
}

PixelView ChartPixels(Canvas& canvas) {
  QImage& bitmap = canvas.Bitmap();
  return {reinterpret_cast<uint32_t*>(bitmap.bits()), bitmap.bytesPerLine() / qsizetype{sizeof(QRgb)},
          bitmap.width(), bitmap.height()};
}

void SetupChartCell(Canvas& canvas, int32_t code) {
  // The canvas keeps the label font as the chart's text is set, for whatever draws on it next.
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.SetFontName(QStringLiteral("Arial Narrow"));
  canvas.SetFontBold(true);
  canvas.SetFontSize(LabelPoints);
  canvas.SetFontColor(LabelColor);
  ChartLayout = ChartCellOf(canvas.Width(), canvas.Height(), code, ChartLayout);
  ServeMessages();
}

void ClearPlotArea(Canvas& canvas) {
  canvas.SetBrushColor(QColor(0, 0, 0));
  DesktopChart().ClearCell(ChartPixels(canvas), ChartLayout);
  ServeMessages();
}

void DrawXAxis(Canvas& canvas, double min, double max) {
  canvas.SetFontColor(LabelColor);
  canvas.SetFontSize(LabelPoints);
  canvas.SetBrushStyle(BrushStyle::Clear);
  DesktopChart().DrawXAxis(ChartPixels(canvas), ChartLayout, min, max, PenOf(canvas));
  ServeMessages();
}

void DrawYAxis(Canvas& canvas, double min, double max) {
  canvas.SetBrushStyle(BrushStyle::Clear);
  DesktopChart().DrawYAxis(ChartPixels(canvas), ChartLayout, min, max, YDecimals, PenOf(canvas));
  ServeMessages();
}

}  // namespace protarion
