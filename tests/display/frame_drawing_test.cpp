// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_drawing.h"

#include <gtest/gtest.h>

#include "fonts.h"
#include "glyph_sprites.h"
#include "pixels.h"
#include "random_source.h"

namespace protarion {
namespace {

using testing::BoundingBox;
using testing::IsColour;
using testing::PixelDifference;

constexpr QRgb Yellow = qRgb(255, 255, 0);

Canvas FrameCanvas(int width, int height) {
  Canvas canvas(width, height);
  canvas.Bitmap().fill(Qt::white);
  SetUpFrameCanvas(canvas);
  return canvas;
}

TEST(ClearFrame, PaintsTheWorldBlackAndLeavesTheBrushClear) {
  ResetSimulation();
  WorldWidth = 40;
  WorldHeight = 30;
  Canvas canvas = FrameCanvas(50, 28);  // the bitmap is narrower than the world on one axis only
  ClearFrame(canvas);
  EXPECT_EQ(BoundingBox(canvas.Bitmap(), IsColour(qRgb(0, 0, 0))), QRect(0, 0, 40, 28));
  EXPECT_EQ(canvas.GetBrushStyle(), BrushStyle::Clear);
}

struct StarCase {
  double x, y;
  int32_t size;
  QPoint topLeft;
};

TEST(ReactionStar, IsABoldCourierAsteriskAtTheRoundedCornerWithoutBackground) {
  ResetSimulation();
  WorldWidth = 400;
  WorldHeight = 300;
  for (const StarCase& c : {StarCase{100.5, 51.5, 60, {100, 52}}, StarCase{20.49, 7.5, 120, {20, 8}},
                            StarCase{-3.5, 10.0, 400, {-4, 10}}}) {
    SCOPED_TRACE(c.size);
    Canvas star = FrameCanvas(398, 298);
    ClearFrame(star);
    DrawReactionStar(star, c.x, c.y, c.size);

    Canvas expected = FrameCanvas(398, 298);
    ClearFrame(expected);
    expected.SetFontColor(QColor::fromRgb(Yellow));
    expected.SetFontSize(c.size);
    expected.TextOut(c.topLeft.x(), c.topLeft.y(), QStringLiteral("*"));
    EXPECT_EQ(PixelDifference(star.Bitmap(), expected.Bitmap()), QString());

    EXPECT_EQ(star.Font().family(), QStringLiteral("Nimbus Mono PS"));
    EXPECT_TRUE(star.Font().bold());
    EXPECT_EQ(star.Font().pixelSize(), PointsToPixels(c.size));
    // Only yellow (and its edge shades) inside the text cell; the rest stays black.
    const QRect cell(c.topLeft, QSize(star.TextWidth("*"), star.TextHeight("*")));
    const QRect inked = BoundingBox(star.Bitmap(), [](QRgb p) { return (p & 0xffffff) != 0; });
    EXPECT_FALSE(inked.isNull());
    EXPECT_TRUE(cell.contains(inked)) << inked.x() << "," << inked.y() << " " << inked.width();
    EXPECT_FALSE(BoundingBox(star.Bitmap(), IsColour(Yellow)).isNull());
  }
}

// Frames made by the simulation at its largest: the sprites draw what the ellipses draw, stars
// and particles cut off at the bitmap's edges included.
TEST(MakeFrame, DrawsTheSamePixelsWithSpritesAsWithEllipses) {
  Canvas sprites = FrameCanvas(1198, 898);
  Canvas ellipses = FrameCanvas(1198, 898);
  CanvasEffects spriteStars(sprites);
  CanvasEffects ellipseStars(ellipses);
  auto seed = [] {
    ResetSimulation();
    WorldWidth = 1200;
    WorldHeight = 900;
    SeedRun(5000);
  };
  for (int frame = 0; frame < 3; ++frame) {
    seed();
    for (int k = 0; k <= frame; ++k) MakeFrame(sprites, spriteStars, DrawSpecies);
    const uint32_t spriteRandom = RandomSeed;
    seed();
    for (int k = 0; k <= frame; ++k) MakeFrame(ellipses, ellipseStars, DrawSpeciesWithEllipses);
    EXPECT_EQ(RandomSeed, spriteRandom);
    EXPECT_EQ(PixelDifference(sprites.Bitmap(), ellipses.Bitmap()), QString()) << "frame " << frame;
  }
}

}  // namespace
}  // namespace protarion
