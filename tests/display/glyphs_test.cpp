// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "frame_drawing.h"
#include "glyph_sprites.h"
#include "pixels.h"

namespace protarion {
namespace {

using testing::BoundingBox;
using testing::IsColour;
using testing::PixelDifference;

// Starts all black, so that each pixel of another colour was put there by the drawing under test.
Canvas BlackCanvas(int width = 200, int height = 120) {
  Canvas canvas(width, height);
  canvas.Bitmap().fill(Qt::black);
  return canvas;
}

// Opaque black is 0xff000000 in a QRgb, so the alpha byte is masked off before the comparison with
// zero.
bool NotBlack(QRgb pixel) { return (pixel & 0xffffff) != 0; }

// A QRect made from two QPoints includes both corners: columns 92 to 107 are 16 columns, centred
// half a pixel left of column 100.
struct GlyphExtent {
  Glyph glyph;
  QRect outline;        // columns and rows the whole glyph covers
  QRect highlightFill;  // the highlight's fill, one pixel inside its outline
};

TEST(Glyphs, CoverTheirRectanglesRightAndBottomEdgesExcluded) {
  // Centre (100, 50) for every glyph.
  const std::vector<GlyphExtent> cases{
      {Glyph::ProtonH, QRect(QPoint(92, 42), QPoint(107, 57)), QRect(QPoint(99, 46), QPoint(104, 50))},
      {Glyph::ProtonD, QRect(QPoint(91, 41), QPoint(107, 58)), QRect(QPoint(97, 44), QPoint(104, 52))},
      {Glyph::Neutron, QRect(QPoint(91, 41), QPoint(108, 58)), QRect(QPoint(97, 44), QPoint(104, 52))},
      {Glyph::ProtonHe, QRect(QPoint(91, 41), QPoint(108, 58)), QRect(QPoint(97, 44), QPoint(104, 52))},
  };
  for (const GlyphExtent& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.glyph));
    Canvas canvas = BlackCanvas();
    DrawGlyph(canvas, c.glyph, 100, 50);
    const GlyphStyle& style = StyleOf(c.glyph);
    EXPECT_EQ(BoundingBox(canvas.Bitmap(), NotBlack), c.outline);
    // Matches the exact fill colour, so the highlight's own outline does not count towards the
    // rectangle.
    EXPECT_EQ(BoundingBox(canvas.Bitmap(), IsColour(style.highlightFill)), c.highlightFill);
    // The outline pen rings the ball: its leftmost column is pen-coloured.
    EXPECT_EQ(BoundingBox(canvas.Bitmap(), IsColour(style.outlinePen)).left(), c.outline.left());
  }
}

TEST(Glyphs, NamedOperationsDrawTheirGlyph) {
  const std::vector<std::pair<void (*)(Canvas&, int32_t, int32_t), Glyph>> cases{
      {DrawProtonH, Glyph::ProtonH},
      {DrawProtonD, Glyph::ProtonD},
      {DrawNeutron, Glyph::Neutron},
      {DrawProtonHe, Glyph::ProtonHe}};
  for (const auto& [draw, glyph] : cases) {
    Canvas named = BlackCanvas();
    Canvas byGlyph = BlackCanvas();
    draw(named, 60, 40);
    DrawGlyph(byGlyph, glyph, 60, 40);
    EXPECT_EQ(PixelDifference(named.Bitmap(), byGlyph.Bitmap()), QString());
  }
}

// Pins the state a glyph leaves on the canvas: the pen and brush of its highlight, drawn last, and
// a solid brush even where it was clear before. The font must come through untouched, since text
// drawn afterwards may depend on it.
TEST(Glyphs, LeaveTheHighlightsPenAndSolidBrushAndTouchNoFont) {
  Canvas canvas = BlackCanvas();
  canvas.SetFontName(QStringLiteral("Courier"));
  canvas.SetFontSize(60);
  canvas.SetBrushStyle(BrushStyle::Clear);
  DrawNeutron(canvas, 50, 50);
  EXPECT_EQ(canvas.PenColor(), QColor(160, 160, 160));
  EXPECT_EQ(canvas.BrushColor(), QColor(208, 208, 208));
  EXPECT_EQ(canvas.GetBrushStyle(), BrushStyle::Solid);
  EXPECT_EQ(canvas.FontName(), QStringLiteral("Courier"));
  EXPECT_EQ(canvas.FontSize(), 60);
}

// ClearFrame leaves the brush clear, so a glyph has to set the solid style itself or only its
// outline would show. The pixel at (94, 50) lies in the body, between the left edge at 92 and the
// highlight's fill from 99.
TEST(Glyphs, AreSolidOnASurfaceLeftWithAClearBrush) {
  Canvas canvas = BlackCanvas();
  canvas.SetBrushStyle(BrushStyle::Clear);
  DrawProtonH(canvas, 100, 50);
  EXPECT_EQ(canvas.Bitmap().pixel(94, 50) & 0xffffff, qRgb(255, 0, 0) & 0xffffff);
}

TEST(GlyphCentre, AddsTheOffsetBeforeRoundingHalfToEven) {
  EXPECT_EQ(GlyphCentre(2.5, 1), 4);  // round(3.5), not round(2.5) + 1
  EXPECT_EQ(GlyphCentre(10.5, -7), 4);
  EXPECT_EQ(GlyphCentre(10.5, 0), 10);
  EXPECT_EQ(GlyphCentre(10.5, -5), 6);
  EXPECT_EQ(GlyphCentre(10.5, 3), 14);
  EXPECT_EQ(GlyphCentre(-2.5, 0), -2);
  // The largest double below 0.5 plus 3 is 3.5 in double arithmetic, but stays below it with a
  // 64-bit significand.
  EXPECT_EQ(GlyphCentre(0.49999999999999994, 3), 3);
  EXPECT_EQ(GlyphCentre(-0.5000000000000001, 7), 6);
}

// The reference adds in long double and rounds with nearbyintl, which goes half to even in the
// default rounding mode. The fixed seed makes each run try the same positions.
TEST(GlyphCentre, EqualsRoundingTheExtendedSumHalfToEven) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> position(-40.0, 1240.0);
  std::uniform_int_distribution<int> halves(-80, 2480);
  for (int i = 0; i < 200000; ++i) {
    // Arbitrary reals, exact halves, and the neighbours of halves.
    double x = position(random);
    // The index picks the kind of position: remainder 0 keeps the arbitrary real, 1 takes an exact
    // half, 2 the double next to a half, above it for odd i and below it for even i. Halves from
    // -80 to 2480 cover the same -40 to 1240 as the reals.
    if (i % 3 == 1) x = halves(random) / 2.0;
    if (i % 3 == 2) x = std::nextafter(halves(random) / 2.0, i % 2 ? 1e9 : -1e9);
    for (int offset = -9; offset <= 9; ++offset)
      ASSERT_EQ(GlyphCentre(x, offset),
                static_cast<int32_t>(std::nearbyintl(static_cast<long double>(x) + offset)))
          << x << " + " << offset;
  }
}

// The position is the particle's real one; the glyph centres are the whole pixels expected after
// offset and rounding.
struct PictogramCase {
  Species species;
  double x, y;
  std::vector<std::tuple<Glyph, int, int>> glyphs;  // in drawing order
};

// On a half coordinate each whole offset ends in a half again, so the expected centres there are
// all even: columns 106, 98 and 104 for He3 at 102.5. On whole coordinates the offsets show
// directly: D at (100, 50) has its proton at (-2, -4) and its neutron at (+2, +4).
TEST(Pictograms, PlaceTheirGlyphsInOrderAtTheRoundedOffsets) {
  const std::vector<PictogramCase> cases{
      {Species::H, 100.0, 50.0, {{Glyph::ProtonH, 100, 50}}},
      {Species::D, 100.0, 50.0, {{Glyph::ProtonD, 98, 46}, {Glyph::Neutron, 102, 54}}},
      {Species::He3,
       102.5,
       50.5,
       {{Glyph::ProtonHe, 106, 44}, {Glyph::ProtonHe, 98, 44}, {Glyph::Neutron, 104, 54}}},
      {Species::He4,
       110.5,
       50.0,
       {{Glyph::ProtonHe, 104, 45},
        {Glyph::ProtonHe, 110, 45},
        {Glyph::Neutron, 106, 53},
        {Glyph::Neutron, 114, 54}}},
  };
  for (const PictogramCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.species));
    Canvas expected = BlackCanvas();
    // The order matters, because a later glyph paints over an earlier one where they overlap. Both
    // ways of drawing a species are held to this one picture, so they must also agree with each
    // other.
    for (const auto& [glyph, x, y] : c.glyphs) DrawGlyph(expected, glyph, x, y);
    Canvas byEllipses = BlackCanvas();
    DrawSpeciesWithEllipses(byEllipses, c.species, c.x, c.y);
    Canvas bySprites = BlackCanvas();
    DrawSpecies(bySprites, c.species, c.x, c.y);
    EXPECT_EQ(PixelDifference(byEllipses.Bitmap(), expected.Bitmap()), QString());
    EXPECT_EQ(PixelDifference(bySprites.Bitmap(), expected.Bitmap()), QString());
  }
}

TEST(Pictograms, DeuteronsNeutronCoversTheLowerRightOfItsProton) {
  Canvas canvas = BlackCanvas();
  DrawSpeciesWithEllipses(canvas, Species::D, 100.0, 50.0);
  // Proton centred at (98, 46) spans columns 89..105; the neutron at (102, 54) spans 93..110
  // and rows 45..62 and is drawn last.
  EXPECT_EQ(BoundingBox(canvas.Bitmap(), NotBlack), QRect(QPoint(89, 37), QPoint(110, 62)));
  EXPECT_EQ(canvas.Bitmap().pixel(95, 52) & 0xffffff, qRgb(128, 128, 128) & 0xffffff);  // both
  // Column 91 lies left of the neutron's first column, 93, so the proton's red must still show.
  EXPECT_EQ(canvas.Bitmap().pixel(91, 46) & 0xffffff, qRgb(255, 0, 0) & 0xffffff);      // proton only
}

QRgb RgbOf(Rgb c) { return qRgb(c.red, c.green, c.blue); }

// With the colour-blind-safe palette each species' protons take its colour and the neutrons stay
// grey; switched back, the pictograms are the standard ones to the pixel.
TEST(Pictograms, TakeTheSpeciesColourForTheirProtonsWhileThePaletteIsOn) {
  // protonOnly is a pixel that shows proton fill, clear of highlights and neutrons. H has no
  // neutron and so no neutronFill.
  struct Case {
    Species species;
    QPoint protonOnly;
    std::optional<QPoint> neutronFill;
  };
  // Particles at (100, 50).
  const std::vector<Case> cases{
      {Species::H, {94, 54}, std::nullopt},
      {Species::D, {91, 46}, QPoint(97, 59)},
      {Species::He3, {90, 40}, QPoint(96, 59)},
      {Species::He4, {88, 41}, QPoint(91, 57)},
  };
  // Returns the image by value, so it outlives the canvas. The drawer is a parameter so that
  // sprites and ellipses go through the same steps.
  const auto draw = [](Species species, SpeciesDrawer drawer) {
    Canvas canvas = BlackCanvas();
    drawer(canvas, species, 100.0, 50.0);
    return canvas.Bitmap();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.species));
    // Must be drawn before the switch, as the reference for the neutron pixel and for the pictures
    // after switching back.
    const QImage standard = draw(c.species, DrawSpecies);
    SetSpeciesPalette(SpeciesPalette::ColourBlindSafe);
    const QImage safe = draw(c.species, DrawSpecies);
    EXPECT_EQ(PixelDifference(draw(c.species, DrawSpeciesWithEllipses), safe), QString());
    // The palette is shared state that outlasts the canvases. It is set back before the next case
    // draws its standard picture, and before later tests run.
    SetSpeciesPalette(SpeciesPalette::Standard);

    EXPECT_EQ(safe.pixel(c.protonOnly) & 0xffffff,
              RgbOf(ColoursOf(SpeciesPalette::ColourBlindSafe, c.species).proton) & 0xffffff);
    if (c.neutronFill) {
      EXPECT_EQ(safe.pixel(*c.neutronFill) & 0xffffff, qRgb(128, 128, 128) & 0xffffff);
      EXPECT_EQ(standard.pixel(*c.neutronFill), safe.pixel(*c.neutronFill));
    }
    // The sampled pixel proves one spot; this looks through the whole picture for either standard
    // proton colour. A null rectangle means that no pixel matched.
    for (QRgb standardProton : {qRgb(255, 0, 0), qRgb(255, 32, 255)})
      EXPECT_TRUE(BoundingBox(safe, IsColour(standardProton)).isNull());
    // Drawn anew after the switch back: a sprite kept from the other palette would show here as a
    // difference.
    EXPECT_EQ(PixelDifference(draw(c.species, DrawSpecies), standard), QString());
    EXPECT_EQ(PixelDifference(draw(c.species, DrawSpeciesWithEllipses), standard), QString());
  }
}

}  // namespace
}  // namespace protarion
