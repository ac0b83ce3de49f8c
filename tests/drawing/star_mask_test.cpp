// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "star_mask.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace protarion {
namespace {

constexpr uint32_t Yellow = 0xffffff00;
constexpr uint32_t Black = 0xff000000;

// A byte of each covered pixel moves from the picture's value towards the colour's by the
// coverage, in 255ths rounded as the desktop's raster painter rounds them (checked against Qt's
// own drawing in tests/display/frame_drawing_test.cpp); full coverage is the colour itself.
TEST(StarMask, BlendsEveryByteByTheCoverage) {
  struct Case {
    uint8_t coverage;
    uint32_t before, after;
  };
  for (const Case& c : {Case{255, 0xff123456, Yellow}, Case{128, Black, 0xff808000}, Case{1, Black, 0xff010100},
                        Case{128, 0xff404000, 0xffa0a000}, Case{64, Yellow, Yellow},
                        Case{128, 0xff0000ff, 0xff80807f}}) {
    const std::array<SpriteRun, 1> run{{{0, 0, 1, 0}}};
    const std::array<uint8_t, 1> coverage{c.coverage};
    uint32_t pixel = c.before;
    StarMask({60, run, coverage}).Blend({&pixel, 1, 1, 1}, 0, 0, Yellow);
    EXPECT_EQ(pixel, c.after) << "coverage " << int{c.coverage} << " over " << std::hex << c.before;
  }
}

// Two rows of two pixels, one right of and below the corner: 255, 128 over 64, 1.
const std::array<SpriteRun, 2> Runs{{{1, 1, 2, 0}, {2, 1, 2, 2}}};
const std::array<uint8_t, 4> Coverage{255, 128, 64, 1};

// Every corner from beyond the top-left to beyond the bottom-right of a 6 x 4 image in rows of 9:
// only the mask's pixels inside the image change, never a row's padding.
TEST(StarMask, BlendsOnlyWhatFallsInsideTheImage) {
  constexpr int Width = 6, Height = 4, Stride = 9;
  const StarMask mask({120, Runs, Coverage});
  for (int y = -4; y <= Height + 1; ++y) {
    for (int x = -4; x <= Width + 1; ++x) {
      std::vector<uint32_t> pixels(Stride * Height, Black);
      mask.Blend({pixels.data(), Stride, Width, Height}, x, y, Yellow);
      for (int row = 0; row < Height; ++row) {
        for (int column = 0; column < Stride; ++column) {
          uint32_t level = 0;  // yellow over black: red and green are the coverage
          const int i = column - x - 1, j = row - y - 1;
          if (column < Width && i >= 0 && i < 2 && j >= 0 && j < 2) level = Coverage[j * 2 + i];
          ASSERT_EQ(pixels[row * Stride + column], Black | level << 16 | level << 8)
              << "corner " << x << ", " << y << " pixel " << column << ", " << row;
        }
      }
    }
  }
}

TEST(StarMask, IgnoresCornersFarOutside) {
  const StarMask mask({400, Runs, Coverage});
  std::vector<uint32_t> pixels(4, Black);
  for (int64_t far : {INT64_MIN / 2, int64_t{INT32_MIN} - 5, int64_t{INT32_MAX}, INT64_MAX / 2}) {
    mask.Blend({pixels.data(), 2, 2, 2}, far, 0, Yellow);
    mask.Blend({pixels.data(), 2, 2, 2}, 0, far, Yellow);
  }
  EXPECT_EQ(pixels, std::vector<uint32_t>(4, Black));
}

}  // namespace
}  // namespace protarion
