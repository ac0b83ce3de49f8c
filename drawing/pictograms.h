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

// The standard colours, a set that stays apart for colour-blind eyes (display/palette_colours.h),
// and both again on a light background for a projector in a bright room.
enum class SpeciesPalette { Standard, ColourBlindSafe, Projector, ProjectorColourBlind };
inline constexpr std::array<SpeciesPalette, 4> AllPalettes{
    SpeciesPalette::Standard, SpeciesPalette::ColourBlindSafe, SpeciesPalette::Projector,
    SpeciesPalette::ProjectorColourBlind};

constexpr bool IsColourBlindSafe(SpeciesPalette palette) {
  return palette == SpeciesPalette::ColourBlindSafe || palette == SpeciesPalette::ProjectorColourBlind;
}
constexpr bool IsForProjector(SpeciesPalette palette) {
  return palette == SpeciesPalette::Projector || palette == SpeciesPalette::ProjectorColourBlind;
}
// The palette with both choices of the View menu.
constexpr SpeciesPalette PaletteOf(bool colourBlindSafe, bool forProjector) {
  if (forProjector) return colourBlindSafe ? SpeciesPalette::ProjectorColourBlind : SpeciesPalette::Projector;
  return colourBlindSafe ? SpeciesPalette::ColourBlindSafe : SpeciesPalette::Standard;
}

// The colours around the pictograms, as 0xAARRGGBB: the background of the atom picture, the
// chart and the gauge column; the reaction star; the calm star, whose relative luminance stays
// within a tenth of the background's (the projector's both above 0.8), so that it never counts
// as a flash however large it is; and the chart's axes and labels.
struct SceneColours {
  uint32_t background, star, calmStar, ink;
};
constexpr SceneColours SceneColoursOf(SpeciesPalette palette) {
  // A warm off-white glares less than white; the star a dark amber (3.6 : 1 on it).
  if (IsForProjector(palette)) return {0xfff4f4ecu, 0xffc86400u, 0xffffeca0u, 0xff202020u};
  return {0xff000000u, 0xffffff00u, 0xff5a5200u, 0xffffffffu};
}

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
