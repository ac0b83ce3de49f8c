// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout of the species' pictograms: which nucleon glyphs, where, in which order; and the two
// palettes they are drawn in. Plain numbers, shared by the toolkit drawing and the pixel core.
#include <array>
#include <cstdint>
#include <span>

#include "particle_store.h"

namespace protarion {

enum class Glyph { ProtonH, ProtonD, Neutron, ProtonHe };
inline constexpr std::array<Glyph, 4> AllGlyphs{Glyph::ProtonH, Glyph::ProtonD, Glyph::Neutron,
                                                Glyph::ProtonHe};

// The standard colours, and a set that stays apart for colour-blind eyes (display/palette_colours.h).
enum class SpeciesPalette { Standard, ColourBlindSafe };
inline constexpr std::array<SpeciesPalette, 2> AllPalettes{SpeciesPalette::Standard,
                                                           SpeciesPalette::ColourBlindSafe};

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

// Whether every glyph centre at this coordinate is its rounded value plus the glyph's offset:
// true unless the coordinate lies exactly halfway (see GlyphCentre) or so far out that the
// rounded value does not fit a glyph centre.
bool RoundsAsAWhole(double coordinate);

}  // namespace protarion
