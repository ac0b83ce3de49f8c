// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The atom picture without a toolkit: a frame cleared black, the reaction stars blended from
// their masks, every particle's pictogram copied from its sprite. The window, protarion-sim and
// the web edition all draw with it, so their pictures are the same to the byte.
#include <array>
#include <cstdint>
#include <vector>

#include "motion.h"
#include "particle_store.h"
#include "pictograms.h"
#include "picture_data.h"
#include "pixel_order.h"
#include "pixel_sprite.h"
#include "reaction_effects.h"
#include "star_mask.h"

namespace protarion {

class AtomDrawing {
 public:
  // Loads the sprites of every palette and the stars, with their colours in the given order;
  // the data must outlive the drawing. Draws in the standard palette, with stars that flash,
  // until told otherwise.
  AtomDrawing(const PictureData& data, PixelOrder order);

  void SetPalette(SpeciesPalette palette);
  SpeciesPalette Palette() const { return palette_; }
  // Calm stars: each star in the palette's calm colour, which no eye sees flash.
  void SetCalmStars(bool calm);
  bool CalmStars() const { return calm_; }

  // Paints columns 0 .. width - 1 and rows 0 .. height - 1 in the palette's background, as far as
  // the image reaches.
  void Clear(PixelView image, int64_t width, int64_t height) const;

  // Whether a star of that size can be drawn: the sizes the reactions draw (60, 120, 400).
  bool HasStar(int32_t size) const;
  // A reaction star: the bold "*" of size points in the palette's star colour (yellow on black) with its text cell's top-left corner at
  // (x, y) each rounded half to even, blended onto what the image holds. Nothing for other sizes.
  void DrawStar(PixelView image, double x, double y, int32_t size) const;

  // A particle's pictogram at (x, y) in the palette in use, cut off at the image's edges.
  void DrawSpecies(PixelView image, Species species, double x, double y) const;

  // The sprites DrawSpecies copies, in the palette in use.
  const PixelSprite& PictogramSprite(Species species) const;
  const PixelSprite& GlyphSprite(Species species, Glyph glyph) const;

 private:
  struct SpeciesSprites {
    PixelSprite pictogram;
    std::array<PixelSprite, 4> glyphs;  // indexed by Glyph
  };
  const SpeciesSprites& SpritesOf(Species species) const;

  // The scene colours of the palette and star style in use, in the pixel order.
  void TakeColours();

  PixelOrder order_;
  SpeciesPalette palette_ = SpeciesPalette::Standard;
  bool calm_ = false;
  std::array<std::array<SpeciesSprites, 4>, 4> sprites_;  // indexed by SpeciesPalette, Species
  std::vector<StarMask> stars_;
  uint32_t background_ = 0, star_ = 0;
};

// Moves H, D, He3 and He4 in turn and hands each particle to draw(species, x, y) in slot order.
// Drawing reads only the moved particle and draws no random numbers, so moving a whole species
// and then drawing it gives the same picture as drawing each particle right after its move.
template <typename DrawParticle>
void MoveAndDrawEach(DrawParticle&& draw) {
  for (Species species : AllSpecies) {
    MoveSpecies(species);
    const ParticleTable& table = Table(species);
    for (int32_t k = 1; k <= table.Count; ++k) draw(species, table.X[k], table.Y[k]);
  }
}

// One frame of the animation on the image, the (WorldWidth - 2) x (WorldHeight - 2) atom picture:
// cleared to the background over the world, the three reaction passes (each star drawn onto the image, and
// every effect passed on to effects), then every particle moved and drawn. A run seeded inside a
// pause of effects is drawn on a picture cleared again.
void MakeAtomFrame(PixelView image, const AtomDrawing& drawing, ReactionEffects& effects);

}  // namespace protarion
