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
// reach 3:1 on that grey. A proton keeps its shape: its outline is the fill at half brightness,
// its highlight halfway to white; neutrons stay grey.
//
// The distances and contrasts, computed by tests/display/colour_vision.cpp and checked by
// tests/display/palette_test.cpp (deficiency by the Machado, Oliveira and Fernandes matrix of
// severity 1 on linear RGB, CIELAB D65, CIEDE2000; contrast (L1 + 0.05) / (L2 + 0.05)):
//
//   vision        smallest CIEDE2000 of the fills   label contrast H / D / He3 / He4
//   normal        28.3 (D-He3)                      3.66 / 3.53 / 3.65 / 3.43
//   protanopia    26.5 (D-He3)                      4.22 / 3.33 / 3.35 / 3.52
//   deuteranopia  23.8 (H-He4)                      3.36 / 3.66 / 3.86 / 3.38
//   tritanopia    25.9 (D-He3)                      3.69 / 3.47 / 3.35 / 3.46
//
// Each fill stays at least 22.4 from the neutron grey under every simulation. The standard
// labels reach only 1.53 (red), 2.61 (white), 1.97 (green) and 2.43 (yellow) on the grey.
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

// On the projector's light background (SceneColoursOf) every colour is dark enough for 3 : 1
// and the same colour serves pictogram, label, gauge and curve. The standard set keeps its hues
// where they can be dark (red H, green He3, the protons' magenta for He4) and gives D a blue:
//
//   contrast on the background  H / D / He3 / He4     smallest CIEDE2000 (normal vision)
//   projector                   5.50 / 7.01 / 5.15 / 6.33    23.6 (D-He4)
//
// The colour-blind set keeps vermillion and Okabe–Ito blue and adds a dark green and a plum,
// found by searching for the largest smallest distance under every simulation:
//
//   vision        smallest CIEDE2000   contrast H / D / He3 / He4
//   normal        43.9 (D-He4)         3.50 / 4.69 / 11.54 / 9.43
//   protanopia    22.3 (H-He3)         4.43 / 4.16 / 11.08 / 11.13
//   deuteranopia  21.8 (D-He4)         3.07 / 5.09 / 11.87 / 8.55
//   tritanopia    24.9 (D-He3)         3.53 / 4.18 / 11.52 / 9.33
//
// Each fill of both sets stays at least 21 from the neutron grey under every simulation.
constexpr SpeciesColours Same(Rgb c) { return {c, c, c, c}; }
constexpr std::array<SpeciesColours, 4> Projector{{
    Same({200, 0, 0}),
    Same({0, 70, 200}),
    Same({0, 120, 0}),
    Same({160, 0, 160}),
}};
constexpr std::array<SpeciesColours, 4> ProjectorColourBlind{{
    Same(Vermillion),
    Same({0, 114, 178}),
    Same({0, 60, 0}),
    Same({120, 20, 80}),
}};

}  // namespace

const SpeciesColours& ColoursOf(SpeciesPalette palette, Species species) {
  const auto set = [palette]() -> const std::array<SpeciesColours, 4>& {
    switch (palette) {
      case SpeciesPalette::Standard:
        return Standard;
      case SpeciesPalette::ColourBlindSafe:
        return ColourBlindSafe;
      case SpeciesPalette::Projector:
        return Projector;
      case SpeciesPalette::ProjectorColourBlind:
        return ProjectorColourBlind;
    }
    return Standard;
  };
  return set()[static_cast<size_t>(species)];
}

Rgb GaugeColumnColour(SpeciesPalette palette) {
  if (!IsForProjector(palette)) return GaugeColumnGrey;
  const uint32_t c = SceneColoursOf(palette).background;
  return {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
}

}  // namespace protarion
