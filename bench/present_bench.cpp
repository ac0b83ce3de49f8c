// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Showing a finished atom image on the screen: the copy the image control's paint makes of the
// 1198 x 898 bitmap into the window's backing store, at scale factor 1 (a plain copy, the
// reference), 2 (each pixel repeated into a 2 x 2 block) and 1.5 (smoothed). One iteration is one
// presented frame.
#include <benchmark/benchmark.h>

#include <QPainter>

#include "image_control.h"

namespace {

void PresentAtFactor(benchmark::State& state, qreal factor) {
  QImage bitmap(1198, 898, QImage::Format_RGB32);
  // Something other than one colour, so that no copy can take a shortcut.
  for (int y = 0; y < bitmap.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
    for (int x = 0; x < bitmap.width(); ++x) line[x] = qRgb(x * 7, y * 3, (x ^ y) & 0xff);
  }
  // The backing store of a window on a 24-bit X screen: 32-bit pixels without alpha, the screen's
  // ratio.
  QImage backingStore(bitmap.size() * factor, QImage::Format_RGB32);
  backingStore.setDevicePixelRatio(factor);
  for (auto _ : state) {
    QPainter painter(&backingStore);
    protarion::DrawBitmapForScreen(painter, bitmap.rect(), bitmap, factor);
    painter.end();
    benchmark::DoNotOptimize(backingStore.constBits());
  }
}

void BM_PresentFactor1(benchmark::State& state) { PresentAtFactor(state, 1); }
void BM_PresentFactor2(benchmark::State& state) { PresentAtFactor(state, 2); }
void BM_PresentFactor1_5(benchmark::State& state) { PresentAtFactor(state, 1.5); }

}  // namespace

BENCHMARK(BM_PresentFactor1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentFactor2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentFactor1_5)->Unit(benchmark::kMillisecond);
