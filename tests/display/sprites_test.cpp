// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyph_sprites.h"

#include <gtest/gtest.h>

#include <random>

#include "pixels.h"

namespace protarion {
namespace {

using testing::PixelDifference;

// Every centre from well outside the top-left corner to well outside the bottom-right one, so
// that each glyph is clipped on every side by every amount.
TEST(GlyphSprites, MatchTheEllipsesAtEveryClippingOfASmallImage) {
  constexpr int Size = 24;
  for (Glyph glyph : AllGlyphs) {
    for (int y = -11; y <= Size + 11; ++y) {
      for (int x = -11; x <= Size + 11; ++x) {
        Canvas direct(Size, Size);
        direct.Bitmap().fill(Qt::black);
        DrawGlyph(direct, glyph, x, y);
        QImage sprite(Size, Size, QImage::Format_RGB32);
        sprite.fill(Qt::black);
        SpriteOf(Species::H, glyph).Blit(ViewOf(sprite), x, y);
        ASSERT_EQ(PixelDifference(sprite, direct.Bitmap()), QString())
            << "glyph " << static_cast<int>(glyph) << " at " << x << ", " << y;
      }
    }
  }
}

TEST(GlyphSprites, IgnoreCentresFarOutside) {
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(Qt::black);
  const QImage before = image;
  for (int32_t far : {INT32_MIN, -1000, 1000, INT32_MAX}) {
    SpriteOf(Species::D, Glyph::Neutron).Blit(ViewOf(image), far, 5);
    SpriteOf(Species::D, Glyph::Neutron).Blit(ViewOf(image), 5, far);
  }
  EXPECT_EQ(PixelDifference(image, before), QString());
}

// A crowded frame of every species, particles at whole, half and arbitrary positions, some
// beyond the edges: the sprites paint what the ellipses paint, overlaps included, in both palettes.
TEST(GlyphSprites, DrawWholeFramesLikeTheEllipses) {
  struct FrameSize {
    SpeciesPalette palette;
    int width, height, particles;
  };
  for (const FrameSize& size : {FrameSize{SpeciesPalette::Standard, 300, 200, 3000},
                                FrameSize{SpeciesPalette::Standard, 1198, 898, 6000},
                                FrameSize{SpeciesPalette::ColourBlindSafe, 300, 200, 3000}}) {
    SetSpeciesPalette(size.palette);
    std::mt19937 random(size.width);
    std::uniform_real_distribution<double> across(-30.0, size.width + 30.0);
    std::uniform_real_distribution<double> down(-30.0, size.height + 30.0);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> rounding(0, 2);
    Canvas direct(size.width, size.height);
    Canvas sprites(size.width, size.height);
    direct.Bitmap().fill(Qt::black);
    sprites.Bitmap().fill(Qt::black);
    for (int i = 0; i < size.particles; ++i) {
      double x = across(random);
      double y = down(random);
      switch (rounding(random)) {
        case 0:
          x = std::round(x), y = std::round(y);
          break;
        case 1:
          x = std::floor(x) + 0.5, y = std::floor(y) + 0.5;
          break;
        default:
          break;
      }
      const Species species = AllSpecies[kind(random)];
      DrawSpeciesWithEllipses(direct, species, x, y);
      DrawSpecies(sprites, species, x, y);
    }
    EXPECT_EQ(PixelDifference(sprites.Bitmap(), direct.Bitmap()), QString());
    EXPECT_EQ(sprites.PenColor(), direct.PenColor());
    EXPECT_EQ(sprites.BrushColor(), direct.BrushColor());
    EXPECT_EQ(sprites.GetBrushStyle(), direct.GetBrushStyle());
  }
  SetSpeciesPalette(SpeciesPalette::Standard);
}

}  // namespace
}  // namespace protarion
