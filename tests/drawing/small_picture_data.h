// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Picture data small enough to check by hand: every sprite is the one pixel at its centre, in a
// colour of its own; every star is a mask of two rows, coverage 255 and 128 over 64 and 1, one
// pixel right of and below its corner.
#include <array>
#include <cstdint>

#include "pictograms.h"
#include "picture_data.h"
#include "reactions.h"

namespace protarion::testing {

constexpr uint32_t PictogramColour(SpeciesPalette palette, Species species) {
  return 0xff000000u | (static_cast<uint32_t>(palette) + 1) << 16 | (static_cast<uint32_t>(species) + 1) << 8;
}

constexpr uint32_t GlyphColour(SpeciesPalette palette, Species species, Glyph glyph) {
  return PictogramColour(palette, species) | (static_cast<uint32_t>(glyph) + 1);
}

class SmallPictureData {
 public:
  SmallPictureData() {
    for (SpeciesPalette palette : AllPalettes) {
      for (Species species : AllSpecies) {
        const size_t p = static_cast<size_t>(palette), s = static_cast<size_t>(species);
        pixels_[p][s][0] = PictogramColour(palette, species);
        SpeciesSpriteData& sprites = data_.species[p][s];
        sprites.pictogram = {centre_, {&pixels_[p][s][0], 1}};
        for (Glyph glyph : AllGlyphs) {
          const size_t g = static_cast<size_t>(glyph);
          pixels_[p][s][g + 1] = GlyphColour(palette, species, glyph);
          sprites.glyphs[g] = {centre_, {&pixels_[p][s][g + 1], 1}};
        }
      }
    }
    for (size_t k = 0; k < stars_.size(); ++k) stars_[k] = {ReactionStarSizes[k], starRuns_, starCoverage_};
    data_.stars = stars_;
  }
  SmallPictureData(const SmallPictureData&) = delete;
  SmallPictureData& operator=(const SmallPictureData&) = delete;

  const PictureData& Data() const { return data_; }

 private:
  std::array<SpriteRun, 1> centre_{{{0, 0, 1, 0}}};
  std::array<std::array<std::array<uint32_t, 5>, 4>, AllPalettes.size()> pixels_{};  // pictogram, then the glyphs
  std::array<SpriteRun, 2> starRuns_{{{1, 1, 2, 0}, {2, 1, 2, 2}}};
  std::array<uint8_t, 4> starCoverage_{255, 128, 64, 1};
  std::array<StarData, 3> stars_{};
  PictureData data_{};
};

}  // namespace protarion::testing
