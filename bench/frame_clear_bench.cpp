// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Clearing the 1078 x 950 atom image, as every frame does: the canvas's own fill (the program's
// way) against the painter's fillRect, which hands so large an area to Qt's worker threads.
#include <benchmark/benchmark.h>

#include <QPainter>

#include "canvas.h"

namespace {

using namespace protarion;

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

BENCHMARK(BM_ClearCanvasFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearPainterFill)->Unit(benchmark::kMicrosecond);

}  // namespace
