// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyph_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

GlyphSprite::GlyphSprite(const Drawing& draw, QColor finalPen, QColor finalBrush)
    : finalPen_(finalPen), finalBrush_(finalBrush) {
  // A pixel the drawing painted has the same colour on both backgrounds; every other pixel differs.
  const QImage onBlack = RenderOn(draw, Qt::black);
  const QImage onWhite = RenderOn(draw, Qt::white);
  bounds_ = {ScratchSize, ScratchSize, -ScratchSize, -ScratchSize};
  for (int row = 0; row < ScratchSize; ++row) {
    const auto* black = reinterpret_cast<const QRgb*>(onBlack.constScanLine(row));
    const auto* white = reinterpret_cast<const QRgb*>(onWhite.constScanLine(row));
    int column = 0;
    while (column < ScratchSize) {
      if (black[column] != white[column]) {
        ++column;
        continue;
      }
      const int start = column;
      Segment segment{row - ScratchCentre, start - ScratchCentre, 0, static_cast<uint32_t>(pixels_.size())};
      while (column < ScratchSize && black[column] == white[column]) pixels_.push_back(black[column++]);
      segment.length = column - start;
      segments_.push_back(segment);
      bounds_.left = std::min(bounds_.left, segment.dx0);
      bounds_.right = std::max(bounds_.right, segment.dx0 + segment.length);
      bounds_.top = std::min(bounds_.top, segment.dy);
      bounds_.bottom = std::max(bounds_.bottom, segment.dy + 1);
    }
  }
}

namespace {

// Copies a run of pixels without a call: two overlapping fixed-size copies cover any length up
// to twice their size; longer runs go in blocks of eight with an overlapping last block.
inline void CopyRun(QRgb* to, const QRgb* from, int32_t length) {
  if (length >= 8) {
    for (int32_t done = 0; done + 8 < length; done += 8) std::memcpy(to + done, from + done, 8 * sizeof(QRgb));
    std::memcpy(to + length - 8, from + length - 8, 8 * sizeof(QRgb));
  } else if (length >= 4) {
    std::memcpy(to, from, 4 * sizeof(QRgb));
    std::memcpy(to + length - 4, from + length - 4, 4 * sizeof(QRgb));
  } else if (length >= 2) {
    std::memcpy(to, from, 2 * sizeof(QRgb));
    std::memcpy(to + length - 2, from + length - 2, 2 * sizeof(QRgb));
  } else if (length == 1) {
    *to = *from;
  }
}

}  // namespace

void GlyphSprite::Blit(QImage& image, int32_t x, int32_t y) const {
  // 64-bit sums: a centre near the int32 limits must not wrap around into the image.
  if (int64_t{x} + bounds_.left >= 0 && int64_t{x} + bounds_.right <= image.width() &&
      int64_t{y} + bounds_.top >= 0 && int64_t{y} + bounds_.bottom <= image.height()) {
    BlitInside(image, x, y);
  } else {
    BlitClipped(image, x, y);
  }
}

void GlyphSprite::BlitInside(QImage& image, int32_t x, int32_t y) const {
  uchar* const centreRow = image.bits() + qsizetype{y} * image.bytesPerLine();
  const qsizetype stride = image.bytesPerLine();
  const QRgb* const pixels = pixels_.data();
  for (const Segment& segment : segments_) {
    auto* line = reinterpret_cast<QRgb*>(centreRow + segment.dy * stride);
    CopyRun(line + x + segment.dx0, pixels + segment.first, segment.length);
  }
}

void GlyphSprite::BlitClipped(QImage& image, int32_t x, int32_t y) const {
  const int64_t width = image.width();
  const int64_t height = image.height();
  if (int64_t{x} + bounds_.right <= 0 || int64_t{x} + bounds_.left >= width ||
      int64_t{y} + bounds_.bottom <= 0 || int64_t{y} + bounds_.top >= height)
    return;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (const Segment& segment : segments_) {
    const int64_t row = int64_t{y} + segment.dy;
    if (row < 0 || row >= height) continue;
    const int64_t start = int64_t{x} + segment.dx0;
    const int64_t from = std::max<int64_t>(start, 0);
    const int64_t to = std::min<int64_t>(start + segment.length, width);
    if (from >= to) continue;
    auto* line = reinterpret_cast<QRgb*>(bits + row * stride);
    std::memcpy(line + from, pixels_.data() + segment.first + (from - start),
                static_cast<size_t>(to - from) * sizeof(QRgb));
  }
}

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
