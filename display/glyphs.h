// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nucleon glyphs (shaded balls) and the pictogram of each species, drawn ellipse by ellipse
// on a canvas. This is the plain drawing; glyph_sprites.h draws the same pixels much faster.
#include <QRgb>
#include <cstdint>

#include "canvas.h"
#include "palette_colours.h"
#include "particle_store.h"
#include "pictograms.h"

namespace protarion {

// An ellipse rectangle relative to the glyph centre: covers columns left..right-1, rows top..bottom-1.
struct GlyphRect {
  int left, top, right, bottom;
};

// A ball: the outline ellipse, then the lighter highlight ellipse over it.
struct GlyphStyle {
  QRgb outlinePen, outlineFill;
  GlyphRect outline;
  QRgb highlightPen, highlightFill;
  GlyphRect highlight;
};

const GlyphStyle& StyleOf(Glyph glyph);

// A glyph as the species draws it in a palette: the standard palette gives StyleOf(glyph); the
// colour-blind-safe one gives the protons the species' colour (outline pen half as bright,
// highlight halfway to white, as in the standard red proton) and leaves the neutron alone; the
// projector's palettes do the same without the darker outline, the neutron's too.
GlyphStyle StyleFor(SpeciesPalette palette, Species species, Glyph glyph);

// Draws the glyph centred at (x, y) with two Canvas ellipses and leaves the canvas with the
// highlight's pen and brush colours (brush solid).
void DrawGlyph(Canvas& canvas, Glyph glyph, int32_t x, int32_t y);
void DrawGlyph(Canvas& canvas, const GlyphStyle& style, int32_t x, int32_t y);
void DrawProtonH(Canvas& canvas, int32_t x, int32_t y);
void DrawProtonD(Canvas& canvas, int32_t x, int32_t y);
void DrawNeutron(Canvas& canvas, int32_t x, int32_t y);
void DrawProtonHe(Canvas& canvas, int32_t x, int32_t y);

// The pictogram of a particle at (x, y) in the active palette, drawn ellipse by ellipse through
// the canvas.
void DrawSpeciesWithEllipses(Canvas& canvas, Species species, double x, double y);

}  // namespace protarion
