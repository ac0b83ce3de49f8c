// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixel_sprite.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace protarion {

// Both views must show the same drawing at the same size: the loops take their bounds from onBlack
// alone and read onWhite at the same rows and columns. Whole 32-bit words are compared, so a
// difference in the alpha byte also counts as not painted.
PixelSprite::PixelSprite(ConstPixelView onBlack, ConstPixelView onWhite, int32_t centreX, int32_t centreY) {
  for (int32_t row = 0; row < onBlack.height; ++row) {
    const uint32_t* black = onBlack.bits + row * onBlack.stride;
    const uint32_t* white = onWhite.bits + row * onWhite.stride;
    int32_t column = 0;
    while (column < onBlack.width) {
      if (black[column] != white[column]) {
        ++column;
        continue;
      }
      const int32_t start = column;
      // The run starts at the current end of pixels_, so the colours of all runs lie back to back
      // in scan order. Its length stays 0 until the scan below finds where the run ends.
      SpriteRun run{row - centreY, start - centreX, 0, static_cast<uint32_t>(pixels_.size())};
      while (column < onBlack.width && black[column] == white[column]) pixels_.push_back(black[column++]);
      run.length = column - start;
      runs_.push_back(run);
    }
  }
  Measure();
}

// Runs and colours are copied, so the sprite does not refer to data afterwards. Only the colours
// change; each run's first stays valid because the pixel order within the array is kept.
PixelSprite::PixelSprite(const SpriteData& data, PixelOrder order)
    : runs_(data.runs.begin(), data.runs.end()), pixels_(data.pixels.size()) {
  std::transform(data.pixels.begin(), data.pixels.end(), pixels_.begin(),
                 [order](uint32_t argb) { return InOrder(argb, order); });
  Measure();
}

// Finds the box around all runs, which Blit tests instead of each run. A run with dx0 -3 and
// length 5 paints columns -3 to 1 and gives left -3, right 2.
void PixelSprite::Measure() {
  left_ = top_ = INT32_MAX;
  right_ = bottom_ = INT32_MIN;
  for (const SpriteRun& run : runs_) {
    left_ = std::min(left_, run.dx0);
    right_ = std::max(right_, run.dx0 + run.length);
    top_ = std::min(top_, run.dy);
    bottom_ = std::max(bottom_, run.dy + 1);
  }
  if (runs_.empty()) left_ = top_ = right_ = bottom_ = 0;  // paints nothing wherever it goes
}

namespace {

// Copies a run of pixels without a call: two overlapping fixed-size copies cover any length up
// to twice their size; longer runs go in blocks of eight with an overlapping last block.
inline void CopyRun(uint32_t* to, const uint32_t* from, int32_t length) {
  // For length 20 the loop copies pixels 0-7 and 8-15, and the last block 12-19. Pixels copied
  // twice get the same value, and nothing past the run is written.
  if (length >= 8) {
    for (int32_t done = 0; done + 8 < length; done += 8) std::memcpy(to + done, from + done, 8 * sizeof(uint32_t));
    std::memcpy(to + length - 8, from + length - 8, 8 * sizeof(uint32_t));
  } else if (length >= 4) {
    std::memcpy(to, from, 4 * sizeof(uint32_t));
    std::memcpy(to + length - 4, from + length - 4, 4 * sizeof(uint32_t));
  } else if (length >= 2) {
    std::memcpy(to, from, 2 * sizeof(uint32_t));
    std::memcpy(to + length - 2, from + length - 2, 2 * sizeof(uint32_t));
  } else if (length == 1) {
    *to = *from;
  }
}

}  // namespace

void PixelSprite::Blit(PixelView image, int32_t x, int32_t y) const {
  // 64-bit sums: a centre near the int32 limits must not wrap around into the image.
  if (int64_t{x} + left_ >= 0 && int64_t{x} + right_ <= image.width && int64_t{y} + top_ >= 0 &&
      int64_t{y} + bottom_ <= image.height) {
    BlitInside(image, x, y);
  } else {
    BlitClipped(image, x, y);
  }
}

// Tests no bounds, so the caller must ensure, as Blit does, that the sprite's whole box lies
// inside the image.
void PixelSprite::BlitInside(PixelView image, int32_t x, int32_t y) const {
  uint32_t* const centreRow = image.bits + y * image.stride;
  const uint32_t* const pixels = pixels_.data();
  for (const SpriteRun& run : runs_) {
    uint32_t* line = centreRow + run.dy * image.stride;
    CopyRun(line + x + run.dx0, pixels + run.first, run.length);
  }
}

void PixelSprite::BlitClipped(PixelView image, int32_t x, int32_t y) const {
  const int64_t width = image.width;
  const int64_t height = image.height;
  // right_ and bottom_ are exclusive: with right_ 5 and x -5 the last painted column is -1, so a
  // sum of 0 is already outside.
  if (int64_t{x} + right_ <= 0 || int64_t{x} + left_ >= width || int64_t{y} + bottom_ <= 0 ||
      int64_t{y} + top_ >= height)
    return;
  for (const SpriteRun& run : runs_) {
    const int64_t row = int64_t{y} + run.dy;
    if (row < 0 || row >= height) continue;
    const int64_t start = int64_t{x} + run.dx0;
    const int64_t from = std::max<int64_t>(start, 0);
    const int64_t to = std::min<int64_t>(start + run.length, width);
    // A run can miss the image although the box touches it; without this test the negative count
    // would turn into a huge size_t.
    if (from >= to) continue;
    // The source skips what was cut off on the left: a run of 6 starting at column -2 in an image
    // 3 wide copies its pixels 2 to 4 to columns 0 to 2.
    std::memcpy(image.bits + row * image.stride + from, pixels_.data() + run.first + (from - start),
                static_cast<size_t>(to - from) * sizeof(uint32_t));
  }
}

}  // namespace protarion
