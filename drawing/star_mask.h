// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reaction star as an alpha mask: its pixels' coverage, blended onto a picture in the star's
// colour the way the desktop's raster painter blends an antialiased fill.
#include <cstdint>

#include "picture_data.h"
#include "pixel_sprite.h"

namespace protarion {

class StarMask {
 public:
  // Refers to the data, which must outlive the mask.
  explicit StarMask(const StarData& data) : data_(data) {}

  int32_t Size() const { return data_.size; }

  // Blends colour (a pixel of the image's order) over the image with the text cell's top-left
  // corner at (x, y); what lies outside the image is cut off. Each byte of a covered pixel
  // becomes colour * c + pixel * (255 - c), in 255ths, as the raster painter rounds it.
  void Blend(PixelView image, int64_t x, int64_t y, uint32_t colour) const;

 private:
  StarData data_;
};

}  // namespace protarion
