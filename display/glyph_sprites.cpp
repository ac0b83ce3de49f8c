#include "glyph_sprites.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace protarion {
namespace {

// Large enough for every glyph around a centre in the middle.
constexpr int ScratchSize = 40;
constexpr int ScratchCentre = ScratchSize / 2;

QImage RenderOn(const GlyphStyle& style, QColor background) {
  Canvas scratch(ScratchSize, ScratchSize);
  scratch.Bitmap().fill(background);
  DrawGlyph(scratch, style, ScratchCentre, ScratchCentre);
  return scratch.Bitmap();
}

// Indexed by species, then by glyph.
using SpriteTable = std::array<std::array<GlyphSprite, 4>, 4>;

std::unique_ptr<SpriteTable> MakeSprites(SpeciesPalette palette) {
  const auto row = [palette](Species s) {
    const auto of = [&](Glyph g) { return GlyphSprite(StyleFor(palette, s, g)); };
    return std::array<GlyphSprite, 4>{of(Glyph::ProtonH), of(Glyph::ProtonD), of(Glyph::Neutron),
                                      of(Glyph::ProtonHe)};
  };
  return std::make_unique<SpriteTable>(
      SpriteTable{row(Species::H), row(Species::D), row(Species::He3), row(Species::He4)});
}

std::unique_ptr<SpriteTable> activeSprites;

const SpriteTable& ActiveSprites() {
  if (!activeSprites) activeSprites = MakeSprites(ActivePalette);
  return *activeSprites;
}

}  // namespace

GlyphSprite::GlyphSprite(const GlyphStyle& style)
    : finalPen_(QColor::fromRgb(style.highlightPen)), finalBrush_(QColor::fromRgb(style.highlightFill)) {
  // A pixel the ellipses painted has the same colour on both backgrounds; every other pixel differs.
  const QImage onBlack = RenderOn(style, Qt::black);
  const QImage onWhite = RenderOn(style, Qt::white);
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

void GlyphSprite::Blit(QImage& image, int32_t x, int32_t y) const {
  const int64_t width = image.width();
  const int64_t height = image.height();
  // 64-bit sums: a centre near the int32 limits must not wrap around into the image.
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
  return ActiveSprites()[static_cast<size_t>(species)][static_cast<size_t>(glyph)];
}

void SetSpeciesPalette(SpeciesPalette palette) {
  if (palette == ActivePalette && activeSprites) return;
  ActivePalette = palette;
  activeSprites = MakeSprites(palette);
}

void DrawSpecies(Canvas& canvas, Species species, double x, double y) {
  const std::span<const PictogramPart> parts = PictogramOf(species);
  const std::array<GlyphSprite, 4>& sprites = ActiveSprites()[static_cast<size_t>(species)];
  QImage& bitmap = canvas.Bitmap();
  for (const PictogramPart& part : parts)
    sprites[static_cast<size_t>(part.glyph)].Blit(bitmap, GlyphCentre(x, part.dx), GlyphCentre(y, part.dy));
  // The surface ends as the ellipses leave it: thinnest pen and solid brush in the last highlight's colours.
  const GlyphSprite& last = sprites[static_cast<size_t>(parts.back().glyph)];
  canvas.SetPenWidth(0);
  canvas.SetPenColor(last.FinalPen());
  canvas.SetBrushColor(last.FinalBrush());
}

}  // namespace protarion
