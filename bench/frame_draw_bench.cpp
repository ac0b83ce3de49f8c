// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole animation frame at 5000 H in a 1200 x 900 world (clear, reactions with their stars,
// motion, every particle drawn on the 1198 x 898 atom image), averaged over the first 30 frames
// of a run, on a canvas as the window draws them and by the drawing core alone as the runner does.
// On the canvas the pictograms are drawn three ways: pre-rendered sprites (the program's way), two
// Canvas ellipses per glyph (each opening its painter), and one painter kept open for the whole
// frame with a drawEllipse call per ellipse. The "frame" counter is the time of one frame.
// The sprite drawing is timed on its own as well, against all sprites clipped row by row, and
// against He4 pictograms copied glyph by glyph.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <array>
#include <cmath>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "atom_drawing.h"
#include "frame_drawing.h"
#include "glyph_sprites.h"
#include "particle_store.h"

namespace {

using namespace protarion;

constexpr int kFrames = 30;

// The painter of the one-painter variant, open for the frame's drawing.
QPainter* framePainter = nullptr;

void DrawSpeciesOnePainter(Canvas&, Species species, double x, double y) {
  for (const PictogramPart& part : PictogramOf(species)) {
    const GlyphStyle& style = StyleOf(part.glyph);
    const int cx = GlyphCentre(x, part.dx);
    const int cy = GlyphCentre(y, part.dy);
    for (const auto& [pen, fill, r] :
         {std::tuple{style.outlinePen, style.outlineFill, style.outline},
          std::tuple{style.highlightPen, style.highlightFill, style.highlight}}) {
      framePainter->setPen(QPen(QColor::fromRgb(pen), 0));
      framePainter->setBrush(QColor::fromRgb(fill));
      framePainter->drawEllipse(QRect(cx + r.left, cy + r.top, r.right - r.left - 1, r.bottom - r.top - 1));
    }
  }
}

// Times kFrames frames of a freshly seeded run, one iteration each.
template <typename MakeFrame>
void FirstFrames(benchmark::State& state, MakeFrame&& makeFrame) {
  for (auto _ : state) {
    state.PauseTiming();
    ResetSimulation();
    WorldWidth = 1200;
    WorldHeight = 900;
    SeedRun(5000);
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) makeFrame();
  }
  state.counters["frame"] = benchmark::Counter(
      kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FirstFrames(benchmark::State& state, SpeciesDrawer draw, bool onePainter) {
  Canvas canvas(1198, 898);
  SetUpFrameCanvas(canvas);
  CanvasEffects effects(canvas);
  FirstFrames(state, [&] {
    if (!onePainter) {
      MakeFrame(canvas, effects, draw);
    } else {
      // The painter opens after the canvas has painted the clear and the stars; the particles
      // are moved first and then drawn in the same order, which gives the same picture.
      MakeFrame(canvas, effects, [](Canvas&, Species, double, double) {});
      QPainter painter(&canvas.Bitmap());
      framePainter = &painter;
      for (Species s : AllSpecies)
        for (int32_t k = 1; k <= Table(s).Count; ++k) draw(canvas, s, Table(s).X[k], Table(s).Y[k]);
      framePainter = nullptr;
    }
    benchmark::DoNotOptimize(canvas.Bitmap().constBits());
  });
}

// The frames as protarion-sim and the web edition make them: the drawing core straight on the
// image's pixels, no canvas.
void BM_FrameDrawFastCore(benchmark::State& state) {
  QImage image(1198, 898, QImage::Format_RGB32);
  SilentEffects effects;
  FirstFrames(state, [&] {
    MakeAtomFrame(ViewOf(image), DesktopDrawing(), effects);
    benchmark::DoNotOptimize(image.constBits());
  });
}

void BM_FrameDrawFastSprites(benchmark::State& state) { FirstFrames(state, DrawSpecies, false); }
// The same frames with the colour-blind-safe palette: its sprites are as fast as the standard ones.
void BM_FrameDrawFastSpritesColourBlindPalette(benchmark::State& state) {
  SetSpeciesPalette(SpeciesPalette::ColourBlindSafe);
  FirstFrames(state, DrawSpecies, false);
  SetSpeciesPalette(SpeciesPalette::Standard);
}
void BM_FrameDrawCanvasEllipses(benchmark::State& state) {
  FirstFrames(state, DrawSpeciesWithEllipses, false);
}
void BM_FrameDrawOnePainterEllipses(benchmark::State& state) {
  FirstFrames(state, DrawSpeciesOnePainter, true);
}

// 5000 particles of one species at arbitrary positions in the 1198 x 898 atom image, a few of
// them cut by its edges.
std::vector<std::pair<double, double>> Positions() {
  std::mt19937 random(4);
  std::uniform_real_distribution<double> across(0.0, 1198.0), down(0.0, 898.0);
  std::vector<std::pair<double, double>> positions(5000);
  for (auto& [x, y] : positions) std::tie(x, y) = std::pair(across(random), down(random));
  return positions;
}

// The pictogram drawn the way it was before sprites fully inside the image got a path of their
// own: every one clipped row by row, leaving the canvas as DrawSpecies does. The positions are
// never halfway between pixels, so the pictogram is one sprite.
void DrawSpeciesAllClipped(Canvas& canvas, Species species, double x, double y) {
  static const auto finalColours = [] {
    std::array<std::pair<QColor, QColor>, 4> colours;
    for (Species s : AllSpecies) {
      const GlyphStyle last = StyleFor(SpeciesPalette::Standard, s, PictogramOf(s).back().glyph);
      colours[static_cast<size_t>(s)] = {QColor::fromRgb(last.highlightPen), QColor::fromRgb(last.highlightFill)};
    }
    return colours;
  }();
  PictogramSpriteOf(species).BlitClipped(ViewOf(canvas.Bitmap()), static_cast<int32_t>(std::rint(x)),
                                         static_cast<int32_t>(std::rint(y)));
  canvas.SetPenWidth(0);
  canvas.SetPenColor(finalColours[static_cast<size_t>(species)].first);
  canvas.SetBrushColor(finalColours[static_cast<size_t>(species)].second);
}

// The sprite drawing alone: 5000 H or 5000 He4 (four glyphs) drawn by the program's DrawSpecies
// or by the all-clipped reference; one iteration is one frame's drawing.
void DrawSprites(benchmark::State& state, Species species, SpeciesDrawer draw) {
  Canvas canvas(1198, 898);
  const auto positions = Positions();
  for (auto _ : state) {
    for (const auto& [x, y] : positions) draw(canvas, species, x, y);
    benchmark::DoNotOptimize(canvas.Bitmap().constBits());
  }
}
void BM_SpritesH(benchmark::State& state) { DrawSprites(state, Species::H, DrawSpecies); }
void BM_SpritesHAllClipped(benchmark::State& state) { DrawSprites(state, Species::H, DrawSpeciesAllClipped); }
void BM_SpritesHe4(benchmark::State& state) { DrawSprites(state, Species::He4, DrawSpecies); }
void BM_SpritesHe4AllClipped(benchmark::State& state) {
  DrawSprites(state, Species::He4, DrawSpeciesAllClipped);
}

// 5000 He4 copied glyph by glyph instead of as one sprite per pictogram.
void BM_He4GlyphByGlyph(benchmark::State& state) {
  Canvas canvas(1198, 898);
  const auto positions = Positions();
  for (auto _ : state) {
    for (const auto& [x, y] : positions) {
      for (const PictogramPart& part : PictogramOf(Species::He4))
        SpriteOf(Species::He4, part.glyph).Blit(ViewOf(canvas.Bitmap()), GlyphCentre(x, part.dx), GlyphCentre(y, part.dy));
    }
    benchmark::DoNotOptimize(canvas.Bitmap().constBits());
  }
}

BENCHMARK(BM_FrameDrawFastSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDrawFastCore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesH)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesHAllClipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesHe4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesHe4AllClipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_He4GlyphByGlyph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDrawFastSpritesColourBlindPalette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDrawCanvasEllipses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDrawOnePainterEllipses)->Unit(benchmark::kMillisecond);

}  // namespace
