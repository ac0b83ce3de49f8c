// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_drawing.h"

#include <cmath>

#include "glyph_sprites.h"
#include "motion.h"
#include "reactions.h"

namespace protarion {

void SetUpFrameCanvas(Canvas& canvas) {
  canvas.SetFontName(QStringLiteral("Courier"));
  canvas.SetFontBold(true);
  canvas.SetBrushStyle(BrushStyle::Solid);
}

void ClearFrame(Canvas& canvas) {
  canvas.SetPenColor(Qt::black);
  canvas.SetBrushColor(Qt::black);
  canvas.FillRect(0, 0, WorldWidth, WorldHeight);
  canvas.SetBrushStyle(BrushStyle::Clear);
}

void DrawReactionStar(Canvas& canvas, double x, double y, int32_t size) {
  canvas.SetFontColor(QColor(255, 255, 0));
  canvas.SetFontSize(size);
  canvas.TextOut(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)),
                 QStringLiteral("*"));
}

void MoveAndDrawAll(Canvas& canvas, SpeciesDrawer draw) {
  // Drawing reads only the moved particle and draws no random numbers, so moving a whole species
  // and then drawing it in slot order gives the same picture as drawing each one right after its move.
  for (Species species : AllSpecies) {
    MoveSpecies(species);
    const ParticleTable& table = Table(species);
    for (int32_t k = 1; k <= table.Count; ++k) draw(canvas, species, table.X[k], table.Y[k]);
  }
}

void MakeFrame(Canvas& canvas, ReactionEffects& effects, SpeciesDrawer draw) {
  ClearFrame(canvas);
  ReactHH(effects);
  ReactDH(effects);
  ReactHe3He3(effects);
  MoveAndDrawAll(canvas, draw);
}

void CanvasEffects::DrawReactionStar(double x, double y, int32_t size) {
  protarion::DrawReactionStar(canvas_, x, y, size);
}

}  // namespace protarion
