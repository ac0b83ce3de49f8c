// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atom_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "simulation_test_support.h"
#include "small_picture_data.h"

namespace protarion {
namespace {

using testing::GlyphColour;
using testing::PictogramColour;
using testing::RecordingEffects;
using testing::SmallPictureData;

constexpr uint32_t White = 0xffffffff;

// A picture of width x height pixels in rows of stride, all white.
struct Picture {
  Picture(int width, int height, int stride = 0)
      : width(width), height(height), stride(stride > 0 ? stride : width), pixels(this->stride * height, White) {}
  PixelView View() { return {pixels.data(), stride, width, height}; }
  uint32_t At(int x, int y) const { return pixels[y * stride + x]; }
  int width, height, stride;
  std::vector<uint32_t> pixels;
};

// The bytes of a pixel as they lie in memory.
std::array<uint8_t, 4> BytesOf(uint32_t pixel) {
  std::array<uint8_t, 4> bytes;
  std::memcpy(bytes.data(), &pixel, 4);
  return bytes;
}

TEST(AtomDrawing, DrawsThePaletteInUseInEitherPixelOrder) {
  const SmallPictureData data;
  for (PixelOrder order : {PixelOrder::ArgbWord, PixelOrder::RgbaBytes}) {
    AtomDrawing drawing(data.Data(), order);
    EXPECT_EQ(drawing.Palette(), SpeciesPalette::Standard);
    for (SpeciesPalette palette : AllPalettes) {
      drawing.SetPalette(palette);
      for (Species species : AllSpecies) {
        Picture picture(5, 5);
        drawing.DrawSpecies(picture.View(), species, 2.0, 3.0);
        EXPECT_EQ(picture.At(2, 3), InOrder(PictogramColour(palette, species), order));
      }
    }
  }
}

// What a browser's ImageData needs: red, green, blue and alpha bytes in that order in memory.
TEST(AtomDrawing, RgbaOrderLaysOutTheBytesAsImageData) {
  const SmallPictureData data;
  const AtomDrawing drawing(data.Data(), PixelOrder::RgbaBytes);
  Picture picture(6, 6);
  drawing.Clear(picture.View(), 6, 6);
  EXPECT_EQ(BytesOf(picture.At(0, 0)), (std::array<uint8_t, 4>{0, 0, 0, 255}));
  drawing.DrawStar(picture.View(), 0, 0, HHStarSize);
  EXPECT_EQ(BytesOf(picture.At(1, 1)), (std::array<uint8_t, 4>{255, 255, 0, 255}));
  EXPECT_EQ(BytesOf(picture.At(2, 1)), (std::array<uint8_t, 4>{128, 128, 0, 255}));
  drawing.DrawSpecies(picture.View(), Species::D, 4, 4);
  const uint32_t d = PictogramColour(SpeciesPalette::Standard, Species::D);
  EXPECT_EQ(BytesOf(picture.At(4, 4)),
            (std::array<uint8_t, 4>{uint8_t(d >> 16), uint8_t(d >> 8), uint8_t(d), uint8_t(d >> 24)}));
}

// A coordinate exactly halfway between two pixels rounds with each glyph's offset: a He4 at
// x = 10.5 has its protons at columns 4 and 10 and its neutrons at 6 and 14.
TEST(AtomDrawing, HalfwayPositionsAreDrawnGlyphByGlyph) {
  const SmallPictureData data;
  const AtomDrawing drawing(data.Data(), PixelOrder::ArgbWord);
  Picture picture(20, 30);
  drawing.DrawSpecies(picture.View(), Species::He4, 10.5, 20.0);
  const auto colour = [](Glyph glyph) { return GlyphColour(SpeciesPalette::Standard, Species::He4, glyph); };
  EXPECT_EQ(picture.At(4, 15), colour(Glyph::ProtonHe));
  EXPECT_EQ(picture.At(10, 15), colour(Glyph::ProtonHe));
  EXPECT_EQ(picture.At(6, 23), colour(Glyph::Neutron));
  EXPECT_EQ(picture.At(14, 24), colour(Glyph::Neutron));
  EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), White), 20 * 30 - 4);
}

TEST(AtomDrawing, ClearsTheWorldAsFarAsThePictureReaches) {
  const SmallPictureData data;
  const AtomDrawing drawing(data.Data(), PixelOrder::ArgbWord);
  struct Case {
    int64_t width, height;
    int blackColumns, blackRows;
  };
  for (const Case& c : {Case{4, 10, 4, 3}, Case{100, 2, 6, 2}, Case{-1, 5, 0, 0}, Case{3, 0, 0, 0}}) {
    Picture picture(6, 3, 8);  // two columns of padding that must stay white
    drawing.Clear(picture.View(), c.width, c.height);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(picture.At(x, y), x < c.blackColumns && y < c.blackRows ? 0xff000000 : White)
            << "world " << c.width << " x " << c.height << " pixel " << x << ", " << y;
  }
}

TEST(AtomDrawing, DrawsStarsOfTheReactionSizesAtTheRoundedCorner) {
  const SmallPictureData data;
  const AtomDrawing drawing(data.Data(), PixelOrder::ArgbWord);
  for (int32_t size : ReactionStarSizes) EXPECT_TRUE(drawing.HasStar(size)) << size;
  EXPECT_FALSE(drawing.HasStar(14));
  Picture picture(8, 8);
  drawing.Clear(picture.View(), 8, 8);
  drawing.DrawStar(picture.View(), 2.5, 3.5, DHStarSize);  // halves to even: corner (2, 4)
  EXPECT_EQ(picture.At(3, 5), 0xffffff00);
  EXPECT_EQ(picture.At(4, 6), 0xff010100);
  const std::vector<uint32_t> once = picture.pixels;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  drawing.DrawStar(picture.View(), 0, 0, 14);
  for (double far : {nan, infinity, -infinity, 1e300, -3e9}) {
    drawing.DrawStar(picture.View(), far, 0, He3He3StarSize);
    drawing.DrawStar(picture.View(), 0, far, He3He3StarSize);
  }
  EXPECT_EQ(picture.pixels, once);
}

// Each palette clears to its background and blends its star onto it; calm stars take the calm
// colour, in either palette, until they are made to flash again.
TEST(AtomDrawing, ThePaletteAndTheStarsCalmOrNotColourTheScene) {
  const SmallPictureData data;
  AtomDrawing drawing(data.Data(), PixelOrder::ArgbWord);
  EXPECT_FALSE(drawing.CalmStars());
  struct Case {
    SpeciesPalette palette;
    bool calm;
    uint32_t background, star;
  };
  for (const Case& c : {Case{SpeciesPalette::Standard, false, 0xff000000, 0xffffff00},
                        Case{SpeciesPalette::ColourBlindSafe, true, 0xff000000, 0xff5a5200},
                        Case{SpeciesPalette::Projector, false, 0xfff4f4ec, 0xffc86400},
                        Case{SpeciesPalette::ProjectorColourBlind, true, 0xfff4f4ec, 0xffffeca0},
                        Case{SpeciesPalette::Standard, false, 0xff000000, 0xffffff00}}) {
    SCOPED_TRACE(static_cast<int>(c.palette));
    drawing.SetPalette(c.palette);
    drawing.SetCalmStars(c.calm);
    Picture picture(4, 4);
    drawing.Clear(picture.View(), 4, 4);
    EXPECT_EQ(picture.At(0, 0), c.background);
    drawing.DrawStar(picture.View(), 0, 0, HHStarSize);
    EXPECT_EQ(picture.At(1, 1), c.star) << "fully covered";
    EXPECT_EQ(picture.At(3, 3), c.background) << "not covered";
  }
}

// A 14 x 12 world whose two He3 react in the first frame; the picture is two pixels smaller.
class AtomFrame : public testing::SimulationTest {
 protected:
  void SetUp() override {
    SimulationTest::SetUp();
    WorldWidth = 14;
    WorldHeight = 12;
    He3.Count = 2;
    He3.X[1] = He3.Y[1] = 5;
    He3.X[2] = He3.Y[2] = 6;
  }

  // The picture a frame should leave: cleared, the star if there is one, then every particle
  // where the frame moved it.
  Picture Expected(bool withStar) const {
    Picture drawn(12, 10);
    drawing.Clear(drawn.View(), WorldWidth, WorldHeight);
    if (withStar) drawing.DrawStar(drawn.View(), 5, 5, He3He3StarSize);
    for (Species species : AllSpecies)
      for (int32_t k = 1; k <= Table(species).Count; ++k)
        drawing.DrawSpecies(drawn.View(), species, Table(species).X[k], Table(species).Y[k]);
    return drawn;
  }

  const SmallPictureData data;
  const AtomDrawing drawing{data.Data(), PixelOrder::ArgbWord};
  Picture picture{12, 10};
  RecordingEffects effects;
};

// A frame clears the picture, draws the reaction's star and passes every effect on, and draws the
// particles over the star where they moved to.
TEST_F(AtomFrame, ClearsDrawsTheStarsAndPassesTheEffectsOn) {
  MakeAtomFrame(picture.View(), drawing, effects);
  RecordingEffects expected;
  expected.PlayReactionSound("He3-He.wav");
  expected.DrawReactionStar(5, 5, He3He3StarSize);
  expected.Delay(20);
  expected.Delay(20);
  expected.StopAllSounds();
  EXPECT_EQ(effects.calls, expected.calls);
  EXPECT_EQ(He4.Count, 1);
  EXPECT_EQ(H.Count, 2);
  EXPECT_EQ(picture.pixels, Expected(true).pixels);
}

// A start handled inside the reaction's pause (the page serves clicks there) seeds a new run: the
// frame draws it on a cleared picture, without the star of the run it replaced.
TEST_F(AtomFrame, ARunSeededInsideAPauseIsDrawnOnAClearedPicture) {
  effects.onDelay = [] { SeedRun(3); };
  MakeAtomFrame(picture.View(), drawing, effects);
  EXPECT_EQ(H.Count, 3);
  EXPECT_EQ(picture.pixels, Expected(false).pixels);
}

}  // namespace
}  // namespace protarion
