// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyph_sprites.h"

#include <cmath>
#include <memory>
#include <utility>

namespace protarion {
namespace {

// Large enough for every glyph around a centre in the middle.
constexpr int ScratchSize = 40;
constexpr int ScratchCentre = ScratchSize / 2;

QImage RenderOn(const GlyphSprite::Drawing& draw, QColor background) {
  Canvas scratch(ScratchSize, ScratchSize);
  scratch.Bitmap().fill(background);
  draw(scratch, ScratchCentre, ScratchCentre);
  return scratch.Bitmap();
}

// A species' sprites: one per glyph in its colours, and its whole pictogram.
struct SpeciesSprites {
  std::array<GlyphSprite, 4> glyphs;  // indexed by glyph
  GlyphSprite pictogram;
};

SpeciesSprites MakeSpeciesSprites(SpeciesPalette palette, Species species) {
  const auto of = [&](Glyph g) { return GlyphSprite(StyleFor(palette, species, g)); };
  std::array<GlyphSprite, 4> glyphs{of(Glyph::ProtonH), of(Glyph::ProtonD), of(Glyph::Neutron), of(Glyph::ProtonHe)};
  const auto whole = [palette, species](Canvas& scratch, int32_t x, int32_t y) {
    for (const PictogramPart& part : PictogramOf(species))
      DrawGlyph(scratch, StyleFor(palette, species, part.glyph), x + part.dx, y + part.dy);
  };
  // The pictogram leaves the canvas as its last glyph does.
  const GlyphSprite& last = glyphs[static_cast<size_t>(PictogramOf(species).back().glyph)];
  GlyphSprite pictogram(whole, last.FinalPen(), last.FinalBrush());
  return {std::move(glyphs), std::move(pictogram)};
}

// Indexed by species.
using SpriteTable = std::array<SpeciesSprites, 4>;

std::unique_ptr<SpriteTable> MakeSprites(SpeciesPalette palette) {
  return std::make_unique<SpriteTable>(
      SpriteTable{MakeSpeciesSprites(palette, Species::H), MakeSpeciesSprites(palette, Species::D),
                  MakeSpeciesSprites(palette, Species::He3), MakeSpeciesSprites(palette, Species::He4)});
}

std::unique_ptr<SpriteTable> activeSprites;

const SpriteTable& ActiveSprites() {
  if (!activeSprites) activeSprites = MakeSprites(ActivePalette);
  return *activeSprites;
}

// Whether every glyph centre at this coordinate is its rounded value plus the glyph's offset:
// true unless the coordinate lies exactly halfway (see GlyphCentre) or so far out that the
// rounded value does not fit a glyph centre.
bool RoundsAsAWhole(double coordinate) {
  return std::abs(coordinate) < 1e9 && std::abs(coordinate - std::rint(coordinate)) != 0.5;
}

}  // namespace

GlyphSprite::GlyphSprite(const GlyphStyle& style)
    : GlyphSprite([&style](Canvas& scratch, int32_t x, int32_t y) { DrawGlyph(scratch, style, x, y); },
                  QColor::fromRgb(style.highlightPen), QColor::fromRgb(style.highlightFill)) {}

namespace {

PixelView ViewOf(QImage& image) {
  return {reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / qsizetype{sizeof(QRgb)}, image.width(),
          image.height()};
}

ConstPixelView ViewOf(const QImage& image) {
  return {reinterpret_cast<const uint32_t*>(image.constBits()), image.bytesPerLine() / qsizetype{sizeof(QRgb)},
          image.width(), image.height()};
}

}  // namespace

GlyphSprite::GlyphSprite(const Drawing& draw, QColor finalPen, QColor finalBrush)
    : pixels_(ViewOf(RenderOn(draw, Qt::black)), ViewOf(RenderOn(draw, Qt::white)), ScratchCentre, ScratchCentre),
      finalPen_(finalPen),
      finalBrush_(finalBrush) {}

void GlyphSprite::Blit(QImage& image, int32_t x, int32_t y) const { pixels_.Blit(ViewOf(image), x, y); }

void GlyphSprite::BlitInside(QImage& image, int32_t x, int32_t y) const { pixels_.BlitInside(ViewOf(image), x, y); }

void GlyphSprite::BlitClipped(QImage& image, int32_t x, int32_t y) const { pixels_.BlitClipped(ViewOf(image), x, y); }

const GlyphSprite& SpriteOf(Species species, Glyph glyph) {
  return ActiveSprites()[static_cast<size_t>(species)].glyphs[static_cast<size_t>(glyph)];
}

const GlyphSprite& PictogramSpriteOf(Species species) {
  return ActiveSprites()[static_cast<size_t>(species)].pictogram;
}

void SetSpeciesPalette(SpeciesPalette palette) {
  if (palette == ActivePalette && activeSprites) return;
  ActivePalette = palette;
  activeSprites = MakeSprites(palette);
}

void DrawSpecies(Canvas& canvas, Species species, double x, double y) {
  const SpeciesSprites& sprites = ActiveSprites()[static_cast<size_t>(species)];
  QImage& bitmap = canvas.Bitmap();
  if (RoundsAsAWhole(x) && RoundsAsAWhole(y)) {
    sprites.pictogram.Blit(bitmap, static_cast<int32_t>(std::rint(x)), static_cast<int32_t>(std::rint(y)));
  } else {
    for (const PictogramPart& part : PictogramOf(species))
      sprites.glyphs[static_cast<size_t>(part.glyph)].Blit(bitmap, GlyphCentre(x, part.dx), GlyphCentre(y, part.dy));
  }
  // The surface ends as the ellipses leave it: thinnest pen and solid brush in the last highlight's colours.
  canvas.SetPenWidth(0);
  canvas.SetPenColor(sprites.pictogram.FinalPen());
  canvas.SetBrushColor(sprites.pictogram.FinalBrush());
}

}  // namespace protarion
