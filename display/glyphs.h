// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nucleon glyphs (shaded balls) and the pictogram of each species, drawn ellipse by ellipse
// on a canvas. This is the plain drawing; glyph_sprites.h draws the same pixels much faster.
#include <QRgb>
#include <array>
#include <cstdint>
#include <span>

#include "canvas.h"
#include "particle_store.h"
#include "palette_colours.h"

namespace protarion {

enum class Glyph { ProtonH, ProtonD, Neutron, ProtonHe };
inline constexpr std::array<Glyph, 4> AllGlyphs{Glyph::ProtonH, Glyph::ProtonD, Glyph::Neutron,
                                                Glyph::ProtonHe};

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
// highlight halfway to white, as in the standard red proton) and leaves the neutron alone.
GlyphStyle StyleFor(SpeciesPalette palette, Species species, Glyph glyph);

// Draws the glyph centred at (x, y) with two Canvas ellipses and leaves the canvas with the
// highlight's pen and brush colours (brush solid).
void DrawGlyph(Canvas& canvas, Glyph glyph, int32_t x, int32_t y);
void DrawGlyph(Canvas& canvas, const GlyphStyle& style, int32_t x, int32_t y);
void DrawProtonH(Canvas& canvas, int32_t x, int32_t y);
void DrawProtonD(Canvas& canvas, int32_t x, int32_t y);
void DrawNeutron(Canvas& canvas, int32_t x, int32_t y);
void DrawProtonHe(Canvas& canvas, int32_t x, int32_t y);

// One glyph of a pictogram, at this offset from the particle's position.
struct PictogramPart {
  Glyph glyph;
  int dx, dy;
};

// The glyphs of a species in drawing order (a later one covers an earlier one).
std::span<const PictogramPart> PictogramOf(Species species);

// The centre of a pictogram part: the offset is added to the position first, then the sum is
// rounded half to even, so 2.5 + 1 lands on 4, not on 3.
int32_t GlyphCentre(double coordinate, int offset);

// The pictogram of a particle at (x, y) in the active palette, drawn ellipse by ellipse through
// the canvas.
void DrawSpeciesWithEllipses(Canvas& canvas, Species species, double x, double y);

}  // namespace protarion
