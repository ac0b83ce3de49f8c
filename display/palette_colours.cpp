// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette_colours.h"

#include <array>

namespace protarion {

SpeciesPalette ActivePalette = SpeciesPalette::Standard;

namespace {

// Indexed by Species: H, D, He3, He4.
constexpr std::array<SpeciesColours, 4> Standard{{
    {{255, 0, 0}, {255, 0, 0}, std::nullopt, {255, 0, 0}},
    {{255, 0, 0}, {255, 255, 255}, std::nullopt, {255, 255, 255}},
    {{255, 32, 255}, {0, 128, 0}, std::nullopt, {0, 128, 0}},
    {{255, 32, 255}, {255, 255, 0}, std::nullopt, {255, 255, 0}},
}};

// Okabe–Ito vermillion, sky blue, blue (a little darker, so that it stays apart from the sky
// blue for tritan eyes) and yellow. The labels are the same hues darkened until they reach a
// contrast of 3.3:1 on the grey column for every kind of colour vision; no bright colour can
// reach 3:1 on that grey. ARCHITECTURE.md lists the distances and contrasts.
constexpr Rgb Vermillion{213, 94, 0};
constexpr Rgb SkyBlue{86, 180, 233};
constexpr Rgb Blue{0, 100, 160};
constexpr Rgb Yellow{240, 228, 66};
constexpr std::array<SpeciesColours, 4> ColourBlindSafe{{
    {Vermillion, {115, 51, 0}, Vermillion, Vermillion},
    {SkyBlue, {36, 76, 98}, SkyBlue, SkyBlue},
    {Blue, {0, 73, 117}, Blue, Blue},
    {Yellow, {79, 75, 22}, Yellow, Yellow},
}};

}  // namespace

const SpeciesColours& ColoursOf(SpeciesPalette palette, Species species) {
  const auto& set = palette == SpeciesPalette::Standard ? Standard : ColourBlindSafe;
  return set[static_cast<size_t>(species)];
}

}  // namespace protarion
