// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart's label text without a toolkit: laid out by the desktop font's advances (kerning
// included) in 64ths of a pixel, each glyph blended from the coverage the build took of it at
// that position within its pixel, one after another as the desktop's painter blends them.
#include <cstdint>
#include <string_view>

#include "picture_data.h"
#include "pixel_sprite.h"

namespace protarion {

class LabelFont {
 public:
  // Refers to the data, which must outlive the font.
  explicit LabelFont(const LabelFontData& data) : data_(data) {}

  // The text's advance, rounded to whole pixels, as the desktop measures it.
  int32_t Width(std::string_view text) const;
  // The text cell's height, whatever the text.
  int32_t Height() const { return data_.height; }

  // Blends the text in colour (a pixel of the image's order) with its cell's top-left corner at
  // (x, y); what lies outside the image is cut off. Characters without a glyph take no room.
  void Draw(PixelView image, int32_t x, int32_t y, std::string_view text, uint32_t colour) const;

 private:
  // The table index of c, or -1.
  int32_t IndexOf(char c) const;
  // In 64ths: where the glyph after text[k] starts, counted from text[k]'s start.
  int64_t AdvanceAt(std::string_view text, size_t k) const;

  LabelFontData data_;
};

}  // namespace protarion
