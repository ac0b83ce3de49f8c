// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fast glyph drawing: each glyph is drawn once with its two ellipses, and the pixels that drawing
// painted are kept as a PixelSprite. Drawing a glyph then copies them straight into the bitmap's
// scanlines, clipped to the bitmap, giving the same pixels as the two ellipses.
#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

#include "canvas.h"
#include "glyphs.h"
#include "pixel_sprite.h"

namespace protarion {

class GlyphSprite {
 public:
  // Draws a picture around the centre (x, y) of a scratch canvas.
  using Drawing = std::function<void(Canvas& scratch, int32_t x, int32_t y)>;

  explicit GlyphSprite(const GlyphStyle& style);
  // The pixels the drawing paints, and the pen and brush colours it leaves behind.
  GlyphSprite(const Drawing& draw, QColor finalPen, QColor finalBrush);

  // Paints the glyph centred at (x, y) into an RGB32 image; what lies outside the image is cut off.
  void Blit(QImage& image, int32_t x, int32_t y) const;
  // Blit's two ways (see PixelSprite), for the benchmark.
  void BlitInside(QImage& image, int32_t x, int32_t y) const;
  void BlitClipped(QImage& image, int32_t x, int32_t y) const;

  // The pen and brush colours the ellipses leave on the canvas (the highlight's).
  const QColor& FinalPen() const { return finalPen_; }
  const QColor& FinalBrush() const { return finalBrush_; }

 private:
  PixelSprite pixels_;
  QColor finalPen_, finalBrush_;
};

// The sprite of a glyph as the species draws it in the active palette, made on first use.
const GlyphSprite& SpriteOf(Species species, Glyph glyph);

// The sprite of the species' whole pictogram in the active palette.
const GlyphSprite& PictogramSpriteOf(Species species);

// Makes the palette the active one and rebuilds the sprites for it, once per switch.
void SetSpeciesPalette(SpeciesPalette palette);

// The pictogram of a particle at (x, y): the same pixels and the same final pen and brush colours
// as DrawSpeciesWithEllipses, without a painter. Wherever neither coordinate lies exactly halfway
// between two pixels, every glyph of the pictogram keeps its offset from the rounded position, and
// the whole pictogram is copied at once from a sprite of all its glyphs.
void DrawSpecies(Canvas& canvas, Species species, double x, double y);

}  // namespace protarion
