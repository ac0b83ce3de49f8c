// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wide_line.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>
#include <sstream>

namespace protarion {
namespace {

struct LineCase {
  int width, height;
  int x1, y1, x2, y2;
  int pen;
};

std::string Describe(const LineCase& c) {
  std::ostringstream text;
  text << c.width << "x" << c.height << " (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2
       << ") pen " << c.pen;
  return text.str();
}

// The core's line and the desktop painter's, on black; the number of pixels that differ.
int Differences(const LineCase& c) {
  QImage expected(c.width, c.height, QImage::Format_RGB32);
  expected.fill(Qt::black);
  {
    QPainter painter(&expected);
    painter.setPen(QPen(QColor(255, 0, 0), c.pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(c.x1, c.y1, c.x2, c.y2);
  }
  QImage drawn(c.width, c.height, QImage::Format_RGB32);
  drawn.fill(Qt::black);
  FillWideLine({reinterpret_cast<uint32_t*>(drawn.bits()), drawn.bytesPerLine() / 4, c.width, c.height}, c.x1,
               c.y1, c.x2, c.y2, c.pen, 0xffff0000u);
  int differing = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) differing += expected.pixel(x, y) != drawn.pixel(x, y);
  return differing;
}

// Every direction and length up to 16 pixels, from a pixel in the middle: the caps' curves and
// the sides' rounding in every octant, and the line of no length.
TEST(WideLine, EveryShortLineIsThePaintersLine) {
  for (int pen : {2, 3, 4, 6}) {
    int failing = 0;
    for (int dx = -16; dx <= 16; ++dx)
      for (int dy = -16; dy <= 16; ++dy) {
        const LineCase c{48, 48, 24, 24, 24 + dx, 24 + dy, pen};
        const int differing = Differences(c);
        if (differing != 0 && ++failing <= 5)
          ADD_FAILURE() << Describe(c) << ": " << differing << " pixels differ";
      }
  }
}

// Long lines, also beyond every edge of the image (negative coordinates included), where the
// painter cuts them: the chart's curves leave the image when counts run above the axis.
TEST(WideLine, LongAndCutOffLinesAreThePaintersLines) {
  std::mt19937 random(38);
  int failing = 0;
  for (int k = 0; k < 3000; ++k) {
    const int width = 1 + static_cast<int>(random() % 400), height = 1 + static_cast<int>(random() % 300);
    const auto along = [&random](int size) { return static_cast<int>(random() % (size + 160)) - 80; };
    const LineCase c{width,        height,        along(width),      along(height),
                     along(width), along(height), k % 2 == 0 ? 4 : 2};
    const int differing = Differences(c);
    if (differing != 0 && ++failing <= 5)
      ADD_FAILURE() << Describe(c) << ": " << differing << " pixels differ";
  }
}

TEST(WideLine, FarBeyondTheImageDrawsNothing) {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::black);
  const PixelView view{reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4, 20, 20};
  FillWideLine(view, -1000000, -5, -900000, -8, 4, 0xffff0000u);
  FillWideLine(view, 5, 1000000, 9, 1000040, 4, 0xffff0000u);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(image.pixel(x, y), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace protarion
