// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colour-blind-safe palette keeps the four species apart for every kind of colour vision,
// and its labels readable on the grey gauge column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "colour_vision.h"
#include "palette_colours.h"

namespace protarion {
namespace {

using namespace testing;

// Published CIEDE2000 test pairs (Sharma, Wu and Dalal 2005), among them the hue wrap-around
// and the achromatic-neighbour cases the formula is easy to get wrong in.
TEST(ColourVision, Ciede2000MatchesPublishedPairs) {
  struct Pair {
    Lab first, second;
    double difference;
  };
  const Pair pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
  };
  for (const Pair& p : pairs) {
    EXPECT_NEAR(Ciede2000(p.first, p.second), p.difference, 5e-5);
    EXPECT_NEAR(Ciede2000(p.second, p.first), p.difference, 5e-5);
  }
}

TEST(ColourVision, GreysStayGreyAndContrastRunsFromOneToTwentyOne) {
  for (Deficiency d : AllVisions) {
    SCOPED_TRACE(NameOf(d));
    const LinearRgb grey = Simulate(d, {128, 128, 128});
    const LinearRgb plain = Linear({128, 128, 128});
    EXPECT_NEAR(grey.r, plain.r, 1e-3);
    EXPECT_NEAR(grey.g, plain.g, 1e-3);
    EXPECT_NEAR(grey.b, plain.b, 1e-3);
  }
  EXPECT_NEAR(Ciede2000(ToLab(Linear({255, 255, 255})), {100, 0, 0}), 0, 1e-3);
  EXPECT_NEAR(ContrastRatio(Linear({255, 255, 255}), Linear({0, 0, 0})), 21, 1e-9);
  EXPECT_NEAR(ContrastRatio(Linear(GaugeColumnGrey), Linear(GaugeColumnGrey)), 1, 1e-9);
}

double SmallestProtonDistance(SpeciesPalette palette, Deficiency d) {
  double smallest = 1e9;
  for (size_t i = 0; i < AllSpecies.size(); ++i)
    for (size_t j = i + 1; j < AllSpecies.size(); ++j)
      smallest = std::min(smallest, Ciede2000(ToLab(Simulate(d, ColoursOf(palette, AllSpecies[i]).proton)),
                                              ToLab(Simulate(d, ColoursOf(palette, AllSpecies[j]).proton))));
  return smallest;
}

double SmallestLabelContrast(SpeciesPalette palette, Deficiency d) {
  double smallest = 1e9;
  for (Species s : AllSpecies)
    smallest = std::min(
        smallest, ContrastRatio(Simulate(d, ColoursOf(palette, s).label), Simulate(d, GaugeColumnGrey)));
  return smallest;
}

TEST(ColourBlindPalette, KeepsSpeciesApartAndLabelsReadableForEveryVision) {
  for (Deficiency d : AllVisions) {
    SCOPED_TRACE(NameOf(d));
    EXPECT_GE(SmallestProtonDistance(SpeciesPalette::ColourBlindSafe, d), 20.0);
    EXPECT_GE(SmallestLabelContrast(SpeciesPalette::ColourBlindSafe, d), 3.0);
  }
  // The standard colours are what the palette is for: H and D share their red, the white D
  // label is pale on the grey.
  EXPECT_LT(SmallestProtonDistance(SpeciesPalette::Standard, Deficiency::None), 20.0);
  EXPECT_LT(SmallestLabelContrast(SpeciesPalette::Standard, Deficiency::None), 3.0);
}

Rgb RgbOf(uint32_t argb) {
  return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb)};
}

// On the projector's light background every species, its label and the neutrons stand out at
// 3 : 1 or more, and the gauge column has that background; the colour-blind set keeps its species
// apart for every vision, the plain set for normal vision.
TEST(ProjectorPalettes, StandOutOnTheLightBackgroundAndKeepSpeciesApart) {
  const std::vector<Deficiency> normalOnly{Deficiency::None};
  const std::vector<Deficiency> every(AllVisions.begin(), AllVisions.end());
  for (SpeciesPalette palette : {SpeciesPalette::Projector, SpeciesPalette::ProjectorColourBlind}) {
    SCOPED_TRACE(static_cast<int>(palette));
    const Rgb background = RgbOf(SceneColoursOf(palette).background);
    EXPECT_EQ(GaugeColumnColour(palette), background);
    for (Deficiency d : IsColourBlindSafe(palette) ? every : normalOnly) {
      SCOPED_TRACE(NameOf(d));
      EXPECT_GE(SmallestProtonDistance(palette, d), 20.0);
      for (Species s : AllSpecies) {
        const SpeciesColours& c = ColoursOf(palette, s);
        EXPECT_GE(ContrastRatio(Simulate(d, c.proton), Simulate(d, background)), 3.0);
        EXPECT_GE(ContrastRatio(Simulate(d, c.label), Simulate(d, background)), 3.0);
        EXPECT_GE(ContrastRatio(Simulate(d, c.curve), Simulate(d, background)), 3.0);
      }
      EXPECT_GE(ContrastRatio(Simulate(d, {128, 128, 128}), Simulate(d, background)), 3.0) << "neutrons";
      EXPECT_GE(ContrastRatio(Simulate(d, RgbOf(SceneColoursOf(palette).ink)), Simulate(d, background)), 3.0)
          << "the chart's axes and labels";
      EXPECT_GE(ContrastRatio(Simulate(d, RgbOf(SceneColoursOf(palette).star)), Simulate(d, background)), 3.0)
          << "the star";
    }
  }
  EXPECT_EQ(GaugeColumnColour(SpeciesPalette::Standard), GaugeColumnGrey);
  EXPECT_EQ(GaugeColumnColour(SpeciesPalette::ColourBlindSafe), GaugeColumnGrey);
}

// Calm stars never make a flash: their relative luminance is within a tenth of the background's,
// or both are 0.8 or brighter, in every palette; the flashing stars are far from it.
TEST(CalmStars, StayWithinATenthOfTheBackgroundsLuminance) {
  for (SpeciesPalette palette : AllPalettes) {
    SCOPED_TRACE(static_cast<int>(palette));
    const SceneColours scene = SceneColoursOf(palette);
    const double background = Luminance(Linear(RgbOf(scene.background)));
    const double calm = Luminance(Linear(RgbOf(scene.calmStar)));
    EXPECT_TRUE(std::abs(calm - background) < 0.1 || std::min(calm, background) >= 0.8) << calm << " on " << background;
    EXPECT_GE(std::abs(Luminance(Linear(RgbOf(scene.star))) - background), 0.1);
  }
}

}  // namespace
}  // namespace protarion
