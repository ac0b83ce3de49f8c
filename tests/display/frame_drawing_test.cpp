// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <tuple>
#include <vector>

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

// Stars of every size over one another, edge over edge, and cut by every side of the picture: the
// drawing core's masks blend as the canvas's text does, so a frame's stars are Qt's to the byte.
TEST(ReactionStar, StarsOverStarsBlendAsTheCanvasDrawsThem) {
  ResetSimulation();
  WorldWidth = 402;
  WorldHeight = 302;
  struct Star {
    double x, y;
    int32_t size;
  };
  std::vector<Star> stars{{-40, -60, 400}, {10, 12, 120},   {41, 29, 120}, {300, 200, 400}, {360, 250, 120},
                          {380, 280, 60},  {150, 150, 400}, {160.5, 171.5, 400}, {-20, 250, 120}, {390, -30, 60}};
  // A crowd of small stars a few pixels apart, so that their antialiased edges fall on each other.
  for (int k = 0; k < 24; ++k) stars.push_back({200.0 + 5 * (k % 6), 20.0 + 3 * (k / 6), 60});
  Canvas core = FrameCanvas(400, 300);
  Canvas text = FrameCanvas(400, 300);
  ClearFrame(core);
  ClearFrame(text);
  for (const Star& star : stars) {
    DrawReactionStar(core, star.x, star.y, star.size);
    text.SetFontColor(QColor::fromRgb(Yellow));
    text.SetFontSize(star.size);
    text.TextOut(static_cast<int>(std::nearbyint(star.x)), static_cast<int>(std::nearbyint(star.y)),
                 QStringLiteral("*"));
  }
  EXPECT_EQ(PixelDifference(core.Bitmap(), text.Bitmap()), QString());
}

// Pairs of stars whose antialiased edges meet where the plausible ways of rounding
// colour * c + pixel * (255 - c) part (found by trying every offset of one star against another):
// the masks must blend the way Qt rounds, not merely close to it.
TEST(ReactionStar, EdgesOverEdgesRoundAsTheCanvasRoundsThem) {
  struct Pair {
    int32_t lower, upper;
    int dx, dy;  // of the upper star's corner from the lower one's
  };
  const Pair pairs[] = {{60, 60, 3, -27},  {60, 60, 10, -20}, {60, 60, -21, -8}, {60, 60, 2, -8},
                        {60, 60, -10, -1}, {60, 60, 11, -1},  {60, 60, -24, 0},  {60, 60, 4, 3},
                        {60, 60, 9, 3},    {60, 60, -20, 15}, {120, 60, 2, 20},  {120, 60, -8, 22},
                        {120, 60, 47, 30}};
  ResetSimulation();
  WorldWidth = 1002;
  WorldHeight = 602;
  Canvas core = FrameCanvas(1000, 600);
  Canvas text = FrameCanvas(1000, 600);
  ClearFrame(core);
  ClearFrame(text);
  // Each pair in a cell of its own, 200 pixels square.
  for (size_t k = 0; k < std::size(pairs); ++k) {
    const int left = 200 * static_cast<int>(k % 5) + 50;
    const int top = 200 * static_cast<int>(k / 5) + 40;
    for (const auto& [x, y, size] : {std::tuple{left, top, pairs[k].lower},
                                     std::tuple{left + pairs[k].dx, top + pairs[k].dy, pairs[k].upper}}) {
      DrawReactionStar(core, x, y, size);
      text.SetFontColor(QColor::fromRgb(Yellow));
      text.SetFontSize(size);
      text.TextOut(x, y, QStringLiteral("*"));
    }
  }
  EXPECT_EQ(PixelDifference(core.Bitmap(), text.Bitmap()), QString());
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
