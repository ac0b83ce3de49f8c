// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sprite is the set of pixels a drawing paints, kept as row segments around a centre. Drawing
// it copies those segments straight into the image's rows, clipped to the image.
#include <cstdint>
#include <span>
#include <vector>

#include "picture_data.h"
#include "pixel_order.h"

namespace protarion {

// 32-bit pixels, row after row; stride is the distance between rows in pixels.
struct PixelView {
  uint32_t* bits;
  int64_t stride;
  int32_t width;
  int32_t height;
};

// Read-only pixels of the same layout.
struct ConstPixelView {
  const uint32_t* bits;
  int64_t stride;
  int32_t width;
  int32_t height;
};

class PixelSprite {
 public:
  PixelSprite() = default;
  // The pixels of one drawing made twice, centred at (centreX, centreY), once on black and once
  // on white: a pixel the drawing painted has the same colour on both, every other one differs.
  PixelSprite(ConstPixelView onBlack, ConstPixelView onWhite, int32_t centreX, int32_t centreY);
  // A sprite the build made, its colours put into the given order.
  PixelSprite(const SpriteData& data, PixelOrder order);

  // The painted pixels, as row runs around the centre and their colours.
  std::span<const SpriteRun> Runs() const { return runs_; }
  std::span<const uint32_t> Pixels() const { return pixels_; }

  // Paints the sprite centred at (x, y); what lies outside the image is cut off.
  void Blit(PixelView image, int32_t x, int32_t y) const;
  // The two ways Blit takes: run by run without any test where the whole sprite lies inside the
  // image, and clipped row by row otherwise. The clipped way paints the same pixels anywhere; it
  // is public as the reference the benchmark holds the fast way against.
  void BlitInside(PixelView image, int32_t x, int32_t y) const;
  void BlitClipped(PixelView image, int32_t x, int32_t y) const;

 private:
  void Measure();

  std::vector<SpriteRun> runs_;
  std::vector<uint32_t> pixels_;
  // Relative to the centre, right and bottom exclusive.
  int32_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

}  // namespace protarion
