// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_font.h"

#include <cstring>

#include "star_mask.h"

namespace protarion {
namespace {

constexpr int64_t Positions = 64;

}  // namespace

int32_t LabelFont::IndexOf(char c) const {
  // strchr also matches the terminator, which would yield an index one past the last character.
  const char* found = c == '\0' ? nullptr : std::strchr(data_.characters, c);
  return found == nullptr ? -1 : static_cast<int32_t>(found - data_.characters);
}

// The pair table has one row per character and one column per follower. At the end of the text, or
// before a character without a glyph, the plain advance is used. Width and Draw both step by this,
// so measured and drawn text agree.
int64_t LabelFont::AdvanceAt(std::string_view text, size_t k) const {
  const int32_t here = IndexOf(text[k]);
  if (here < 0) return 0;
  const int32_t next = k + 1 < text.size() ? IndexOf(text[k + 1]) : -1;
  if (next < 0) return data_.advances[static_cast<size_t>(here)];
  const size_t count = std::strlen(data_.characters);
  return data_.pairAdvances[static_cast<size_t>(here) * count + static_cast<size_t>(next)];
}

int32_t LabelFont::Width(std::string_view text) const {
  int64_t total = 0;
  for (size_t k = 0; k < text.size(); ++k) total += AdvanceAt(text, k);
  // Adding half a pixel rounds to the nearest: 96 sixty-fourths give 2 pixels, 95 give 1.
  return static_cast<int32_t>((total + Positions / 2) / Positions);
}

void LabelFont::Draw(PixelView image, int32_t x, int32_t y, std::string_view text, uint32_t colour) const {
  int64_t pen = int64_t{x} * Positions;
  for (size_t k = 0; k < text.size(); ++k) {
    const int32_t index = IndexOf(text[k]);
    if (index >= 0) {
      // The pen's pixel to the left, and its place within that pixel.
      const int64_t pixel = pen >= 0 ? pen / Positions : -((-pen + Positions - 1) / Positions);
      // The pixel is rounded down even left of zero, so this stays within 0 .. 63 and can index
      // the table: pen -1 gives pixel -1 and place 63.
      const int64_t within = pen - pixel * Positions;
      const uint16_t glyph = data_.glyphOfPosition[static_cast<size_t>(index * Positions + within)];
      StarMask(data_.glyphs[glyph]).Blend(image, pixel, y, colour);
    }
    pen += AdvanceAt(text, k);
  }
}

}  // namespace protarion
