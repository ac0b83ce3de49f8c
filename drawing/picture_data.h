// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shapes the atom picture is drawn from, made at build time with the toolkit the desktop
// draws with (display/tools/make_picture_data.cpp): every glyph and pictogram as the pixels it
// paints, and the reaction stars as the coverage of their antialiased "*".
#include <array>
#include <cstdint>
#include <span>

namespace protarion {

// Pixels dx0 .. dx0 + length - 1 of row dy relative to a drawing's origin; their values start at
// index first of the drawing's values.
struct SpriteRun {
  int32_t dy, dx0, length;
  uint32_t first;
};

// The pixels a drawing paints, as 0xAARRGGBB words, around its centre.
struct SpriteData {
  std::span<const SpriteRun> runs;
  std::span<const uint32_t> pixels;
};

// A species' drawings in one palette: its whole pictogram, and each glyph in its colours (used
// where a coordinate lies exactly halfway between two pixels, see RoundsAsAWhole).
struct SpeciesSpriteData {
  SpriteData pictogram;
  std::array<SpriteData, 4> glyphs;  // indexed by Glyph
};

// A star of one size: how much of each pixel the "*" covers (1 to 255), around the top-left
// corner of its text cell.
struct StarData {
  int32_t size;  // points
  std::span<const SpriteRun> runs;
  std::span<const uint8_t> coverage;
};

struct PictureData {
  std::array<std::array<SpeciesSpriteData, 4>, 2> species;  // indexed by SpeciesPalette, Species
  std::span<const StarData> stars;
};

// The data the build made; defined in the generated source of the target protarion_picture_data.
const PictureData& BuiltPictureData();

}  // namespace protarion
