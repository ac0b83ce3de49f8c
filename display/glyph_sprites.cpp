// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyph_sprites.h"

#include <array>

namespace protarion {
namespace {

// In the active palette: SetSpeciesPalette switches both.
AtomDrawing& Drawing() {
  static AtomDrawing drawing = [] {
    AtomDrawing made(BuiltPictureData(), PixelOrder::ArgbWord);
    made.SetPalette(ActivePalette);
    return made;
  }();
  return drawing;
}

// The pen and brush colours a species' ellipses leave on the canvas: its last glyph's highlight.
struct FinalColours {
  QColor pen, brush;
};
using FinalColourTable = std::array<FinalColours, 4>;  // indexed by species

FinalColourTable FinalColoursOf(SpeciesPalette palette) {
  FinalColourTable table;
  for (Species species : AllSpecies) {
    const GlyphStyle last = StyleFor(palette, species, PictogramOf(species).back().glyph);
    table[static_cast<size_t>(species)] = {QColor::fromRgb(last.highlightPen), QColor::fromRgb(last.highlightFill)};
  }
  return table;
}

FinalColourTable& FinalColoursInUse() {
  static FinalColourTable table = FinalColoursOf(ActivePalette);
  return table;
}

}  // namespace

const AtomDrawing& DesktopDrawing() { return Drawing(); }

PixelView ViewOf(QImage& image) {
  return {reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / qsizetype{sizeof(QRgb)}, image.width(),
          image.height()};
}

const PixelSprite& SpriteOf(Species species, Glyph glyph) { return DesktopDrawing().GlyphSprite(species, glyph); }

const PixelSprite& PictogramSpriteOf(Species species) { return DesktopDrawing().PictogramSprite(species); }

void SetSpeciesPalette(SpeciesPalette palette) {
  ActivePalette = palette;
  Drawing().SetPalette(palette);
  FinalColoursInUse() = FinalColoursOf(palette);
}

void SetCalmStars(bool calm) { Drawing().SetCalmStars(calm); }

bool CalmStars() { return Drawing().CalmStars(); }

void DrawSpecies(Canvas& canvas, Species species, double x, double y) {
  Drawing().DrawSpecies(ViewOf(canvas.Bitmap()), species, x, y);
  // The surface ends as the ellipses leave it: thinnest pen and solid brush in the last highlight's colours.
  const FinalColours& final = FinalColoursInUse()[static_cast<size_t>(species)];
  canvas.SetPenWidth(0);
  canvas.SetPenColor(final.pen);
  canvas.SetBrushColor(final.brush);
}

}  // namespace protarion
