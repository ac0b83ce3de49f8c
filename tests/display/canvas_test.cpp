// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <random>

#include "pixels.h"

namespace protarion {
namespace {

using testing::PixelDifference;

// A bitmap of random colours, so that a fill that misses or overruns its area shows.
Canvas NoisyCanvas(int width, int height) {
  Canvas canvas(width, height);
  std::mt19937 random(static_cast<unsigned>(width * 1000 + height));
  QImage& bitmap = canvas.Bitmap();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.setPixel(x, y, qRgb(random() % 256, random() % 256, random() % 256));
  return canvas;
}

// Whole-bitmap opaque fills take a path of their own; every fill must still leave exactly the
// pixels the painter's fillRect leaves.
TEST(CanvasFill, LeavesWhatThePainterLeaves) {
  struct Case {
    const char* name;
    QRect area;  // left, top, width, height
    QColor colour;
  };
  const Case cases[] = {
      {"whole bitmap, black", QRect(0, 0, 37, 23), Qt::black},
      {"whole bitmap, yellow", QRect(0, 0, 37, 23), QColor(255, 255, 0)},
      {"beyond every edge", QRect(-5, -7, 60, 40), QColor(12, 34, 56)},
      {"one column short", QRect(0, 0, 36, 23), Qt::black},
      {"one row short", QRect(0, 1, 37, 22), Qt::black},
      {"inside", QRect(3, 4, 10, 5), Qt::white},
      {"whole bitmap, translucent", QRect(0, 0, 37, 23), QColor(255, 0, 0, 128)},
  };
  for (const Case& c : cases) {
    Canvas canvas = NoisyCanvas(37, 23);
    QImage expected = canvas.Bitmap().copy();
    QPainter(&expected).fillRect(c.area, c.colour);
    canvas.SetBrushColor(c.colour);
    canvas.FillRect(c.area.left(), c.area.top(), c.area.right() + 1, c.area.bottom() + 1);
    EXPECT_EQ(PixelDifference(canvas.Bitmap(), expected), QString()) << c.name;
    EXPECT_EQ(canvas.Bitmap().format(), QImage::Format_RGB32) << c.name;
  }
}

}  // namespace
}  // namespace protarion
