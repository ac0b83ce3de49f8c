// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Clearing the 1078 x 950 atom image, as every frame does: the drawing core's fill (the program's
// way), the canvas's own fill (the chart's), and the painter's fillRect, which hands so large an
// area to Qt's worker threads.
#include <benchmark/benchmark.h>

#include <QPainter>

#include "canvas.h"
#include "glyph_sprites.h"

namespace {

using namespace protarion;

void BM_ClearAtomDrawing(benchmark::State& state) {
  QImage bitmap(1078, 950, QImage::Format_RGB32);
  for (auto _ : state) {
    DesktopDrawing().Clear(ViewOf(bitmap), 1080, 952);
    benchmark::DoNotOptimize(bitmap.constBits());
  }
}

void BM_ClearCanvasFill(benchmark::State& state) {
  Canvas canvas(1078, 950);
  canvas.SetBrushColor(Qt::black);
  for (auto _ : state) {
    canvas.FillRect(0, 0, 1080, 952);
    benchmark::DoNotOptimize(canvas.Bitmap().constBits());
  }
}

void BM_ClearPainterFill(benchmark::State& state) {
  QImage bitmap(1078, 950, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter(&bitmap).fillRect(QRect(0, 0, 1080, 952), Qt::black);
    benchmark::DoNotOptimize(bitmap.constBits());
  }
}

BENCHMARK(BM_ClearAtomDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearCanvasFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearPainterFill)->Unit(benchmark::kMicrosecond);

}  // namespace
