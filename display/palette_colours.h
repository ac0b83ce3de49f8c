// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours that tell the four species apart: the standard set, and a set that stays apart
// for colour-blind eyes (protan, deutan and tritan), built on the Okabe–Ito colours. Plain
// numbers, no Qt, so that the colour-vision checks can work on them directly.
#include <cstdint>
#include <optional>

#include "particle_store.h"
#include "pictograms.h"

namespace protarion {

struct Rgb {
  uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct SpeciesColours {
  // Fill of the species' proton glyphs (the neutrons stay grey in both palettes).
  Rgb proton;
  // Count label and caption, on the grey gauge column.
  Rgb label;
  // The gauge's bar; none: the widget style's own colour.
  std::optional<Rgb> gaugeFill;
  // The chart curve; only H and He4 are charted.
  Rgb curve;
};

const SpeciesColours& ColoursOf(SpeciesPalette palette, Species species);

// The background of the gauge labels.
inline constexpr Rgb GaugeColumnGrey{160, 160, 164};
// The gauge column's background in a palette: the grey, or the projector's light background.
Rgb GaugeColumnColour(SpeciesPalette palette);

// The palette the animation, the gauges and the chart draw with now; switched only through
// SetSpeciesPalette (glyph_sprites.h), which rebuilds the sprites with it.
extern SpeciesPalette ActivePalette;

}  // namespace protarion
