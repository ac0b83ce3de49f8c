// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shapes the atom picture is drawn from, made at build time with the toolkit the desktop
// draws with (display/tools/make_picture_data.cpp): every glyph and pictogram as the pixels it
// paints, the reaction stars as the coverage of their antialiased "*", and the chart's label
// glyphs.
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

// The chart's label font (bold "Arial Narrow", 15 points) as the desktop draws it: for each
// character its advance and, for each of the 64 positions within a pixel that its pen may take,
// its glyph's coverage around the top-left corner of the text cell.
struct LabelFontData {
  const char* characters;  // the characters there are glyphs for, in the order of the tables
  int32_t ascent;          // baseline below the top of the text cell
  int32_t height;          // of the text cell
  std::span<const int32_t> advances;      // per character, in 64ths of a pixel
  std::span<const int32_t> pairAdvances;  // first * count + second: the first's advance before the second
  std::span<const uint16_t> glyphOfPosition;  // character * 64 + 64ths: index into glyphs
  std::span<const StarData> glyphs;            // size unused
};

struct PictureData {
  std::array<std::array<SpeciesSpriteData, 4>, 4> species;  // indexed by SpeciesPalette, Species
  std::span<const StarData> stars;
  LabelFontData labels;
};

// The data the build made; defined in the generated source of the target protarion_picture_data.
const PictureData& BuiltPictureData();

}  // namespace protarion
