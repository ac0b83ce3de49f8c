// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixel_sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace protarion {
namespace {

constexpr uint32_t Black = 0xff000000;
constexpr uint32_t White = 0xffffffff;

// A plus sign of five pixels in three colours around the centre of a 5 x 5 drawing.
PixelSprite Plus() {
  std::vector<uint32_t> onBlack(25, Black);
  std::vector<uint32_t> onWhite(25, White);
  const struct {
    int x, y;
    uint32_t colour;
  } painted[] = {{2, 1, 0xffff0000}, {1, 2, 0xff00ff00}, {2, 2, 0xff0000ff}, {3, 2, 0xff00ff00}, {2, 3, 0xffff0000}};
  for (const auto& p : painted) onBlack[p.y * 5 + p.x] = onWhite[p.y * 5 + p.x] = p.colour;
  return PixelSprite({onBlack.data(), 5, 5, 5}, {onWhite.data(), 5, 5, 5}, 2, 2);
}

// An image of 6 x 4 pixels in rows of 9, the last three of each row padding that must stay as it is.
struct PaddedImage {
  static constexpr int Width = 6, Height = 4, Stride = 9;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(Stride * Height, Black);
  PixelView View() { return {pixels.data(), Stride, Width, Height}; }
  uint32_t At(int x, int y) const { return pixels[y * Stride + x]; }
};

// Only the painted pixels are copied, each to its offset from the centre, and nothing lands in a
// row's padding or outside the image, whichever way Blit takes.
TEST(PixelSprite, PaintsOnlyItsPixelsInsideTheImageAtEveryPosition) {
  const PixelSprite plus = Plus();
  for (int y = -3; y <= PaddedImage::Height + 2; ++y) {
    for (int x = -3; x <= PaddedImage::Width + 2; ++x) {
      PaddedImage image;
      plus.Blit(image.View(), x, y);
      for (int row = 0; row < PaddedImage::Height; ++row) {
        for (int column = 0; column < PaddedImage::Stride; ++column) {
          uint32_t expected = Black;
          if (column < PaddedImage::Width) {
            if (column == x && row == y) expected = 0xff0000ff;
            else if (column == x && (row == y - 1 || row == y + 1)) expected = 0xffff0000;
            else if (row == y && (column == x - 1 || column == x + 1)) expected = 0xff00ff00;
          }
          ASSERT_EQ(image.At(column, row), expected) << "centre " << x << ", " << y << " pixel " << column << ", " << row;
        }
      }
    }
  }
}

TEST(PixelSprite, InsideAndClippedPaintTheSameWhereTheSpriteFits) {
  const PixelSprite plus = Plus();
  PaddedImage inside, clipped;
  plus.BlitInside(inside.View(), 2, 1);
  plus.BlitClipped(clipped.View(), 2, 1);
  EXPECT_EQ(inside.pixels, clipped.pixels);
  EXPECT_EQ(inside.At(2, 1), 0xff0000ffu);
}

TEST(PixelSprite, IgnoresCentresFarOutside) {
  const PixelSprite plus = Plus();
  PaddedImage image;
  for (int32_t far : {INT32_MIN, -1000, 1000, INT32_MAX}) {
    plus.Blit(image.View(), far, 1);
    plus.Blit(image.View(), 1, far);
  }
  EXPECT_EQ(image.pixels, PaddedImage().pixels);
}

}  // namespace
}  // namespace protarion
