// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs.h"

namespace protarion {
namespace {

constexpr QRgb Maroon = qRgb(128, 0, 0);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Pink = qRgb(255, 128, 128);

// Indexed by Glyph.
constexpr std::array<GlyphStyle, 4> Styles{{
    {Maroon, Red, {-8, -8, 8, 8}, Red, Pink, {-2, -5, 6, 2}},
    // The deuteron's proton ends at x+8: one pixel narrower than it is tall.
    {Maroon, Red, {-9, -9, 8, 9}, Red, Pink, {-4, -7, 6, 4}},
    {qRgb(32, 32, 32),
     qRgb(128, 128, 128),
     {-9, -9, 9, 9},
     qRgb(160, 160, 160),
     qRgb(208, 208, 208),
     {-4, -7, 6, 4}},
    {qRgb(32, 32, 32),
     qRgb(255, 32, 255),
     {-9, -9, 9, 9},
     qRgb(128, 128, 192),
     qRgb(192, 192, 192),
     {-4, -7, 6, 4}},
}};

// Sets all pen and brush state before each ellipse, because the canvas keeps it between calls.
// SetBrushColor also makes a clear brush solid again, so the ball is filled even after ClearFrame.
// With left -8, right 8 and x = 100, columns 92 to 107 are painted.
void Ellipse(Canvas& canvas, QRgb pen, QRgb fill, const GlyphRect& r, int32_t x, int32_t y) {
  canvas.SetPenWidth(0);
  canvas.SetPenColor(QColor::fromRgb(pen));
  canvas.SetBrushColor(QColor::fromRgb(fill));
  canvas.Ellipse(x + r.left, y + r.top, x + r.right, y + r.bottom);
}

}  // namespace

// The index is unchecked, so a new Glyph needs its entry in Styles at the same position.
const GlyphStyle& StyleOf(Glyph glyph) { return Styles[static_cast<size_t>(glyph)]; }

GlyphStyle StyleFor(SpeciesPalette palette, Species species, Glyph glyph) {
  // A copy, so the recolouring below never reaches the shared table.
  GlyphStyle style = StyleOf(glyph);
  // On the projector's light background a ball has no dark rim: its outline is its fill.
  const bool projector = IsForProjector(palette);
  // Returns before the species colours are looked up, so a neutron keeps its fills in every
  // palette.
  if (glyph == Glyph::Neutron) {
    if (projector) style.outlinePen = style.outlineFill;
    return style;
  }
  if (palette == SpeciesPalette::Standard) return style;
  const Rgb c = ColoursOf(palette, species).proton;
  // Rounds up: 255 gives 128 and 0 stays 0, which turns pure red into Maroon.
  const auto half = [](int v) { return (v + 1) / 2; };
  // 255 stays 255 and 0 gives 128, which turns pure red into Pink.
  const auto towardsWhite = [](int v) { return (v + 256) / 2; };
  style.outlinePen = projector ? qRgb(c.red, c.green, c.blue) : qRgb(half(c.red), half(c.green), half(c.blue));
  style.outlineFill = qRgb(c.red, c.green, c.blue);
  // Reads the fill set just above, so it must follow that assignment.
  style.highlightPen = style.outlineFill;
  style.highlightFill = qRgb(towardsWhite(c.red), towardsWhite(c.green), towardsWhite(c.blue));
  return style;
}

// Uses the table's own colours, whatever palette is active.
void DrawGlyph(Canvas& canvas, Glyph glyph, int32_t x, int32_t y) { DrawGlyph(canvas, StyleOf(glyph), x, y); }

void DrawGlyph(Canvas& canvas, const GlyphStyle& style, int32_t x, int32_t y) {
  // The outline goes first, as its solid fill would cover the highlight.
  Ellipse(canvas, style.outlinePen, style.outlineFill, style.outline, x, y);
  Ellipse(canvas, style.highlightPen, style.highlightFill, style.highlight, x, y);
}

void DrawProtonH(Canvas& canvas, int32_t x, int32_t y) { DrawGlyph(canvas, Glyph::ProtonH, x, y); }
void DrawProtonD(Canvas& canvas, int32_t x, int32_t y) { DrawGlyph(canvas, Glyph::ProtonD, x, y); }
void DrawNeutron(Canvas& canvas, int32_t x, int32_t y) { DrawGlyph(canvas, Glyph::Neutron, x, y); }
void DrawProtonHe(Canvas& canvas, int32_t x, int32_t y) { DrawGlyph(canvas, Glyph::ProtonHe, x, y); }

void DrawSpeciesWithEllipses(Canvas& canvas, Species species, double x, double y) {
  // Later parts paint over earlier ones, and the last one's highlight colours stay on the canvas;
  // DrawSpecies sets the same colours from the pictogram's last part.
  for (const PictogramPart& part : PictogramOf(species))
    DrawGlyph(canvas, StyleFor(ActivePalette, species, part.glyph), GlyphCentre(x, part.dx),
              GlyphCentre(y, part.dy));
}

}  // namespace protarion
