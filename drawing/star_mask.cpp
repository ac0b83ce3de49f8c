// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "star_mask.h"

#include <algorithm>

namespace protarion {
namespace {

// value * alpha / 255 as the raster painter rounds it.
constexpr uint32_t ByteTimes(uint32_t value, uint32_t alpha) {
  const uint32_t product = value * alpha;
  return (product + (product >> 8) + 0x80) >> 8;
}

// colour over pixel with coverage c, byte by byte: the raster painter's solid fill of a partly
// covered pixel, colour * c + pixel * (255 - c). The same in either pixel order.
uint32_t Covered(uint32_t colour, uint32_t pixel, uint32_t c) {
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t byte = ByteTimes((colour >> shift) & 0xff, c) + ByteTimes((pixel >> shift) & 0xff, 255 - c);
    result |= byte << shift;
  }
  return result;
}

}  // namespace

void StarMask::Blend(PixelView image, int64_t x, int64_t y, uint32_t colour) const {
  for (const SpriteRun& run : data_.runs) {
    const int64_t row = y + run.dy;
    if (row < 0 || row >= image.height) continue;
    const int64_t start = x + run.dx0;
    const int64_t from = std::max<int64_t>(start, 0);
    const int64_t to = std::min<int64_t>(start + run.length, image.width);
    uint32_t* line = image.bits + row * image.stride;
    const uint8_t* coverage = data_.coverage.data() + run.first;
    for (int64_t column = from; column < to; ++column) {
      const uint32_t c = coverage[column - start];
      line[column] = c == 255 ? colour : Covered(colour, line[column], c);
    }
  }
}

}  // namespace protarion
