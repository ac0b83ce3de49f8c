// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_drawing.h"

#include <cmath>

#include "atom_drawing.h"
#include "glyph_sprites.h"
#include "reactions.h"

namespace protarion {

// Draws one animation frame in a fixed order: the bitmap is cleared, the reaction passes run, then
// the particles move and are drawn. Stars requested through CanvasEffects land on its canvas
// during the reaction passes, so particles drawn later can cover them.
void SetUpFrameCanvas(Canvas& canvas) {
  canvas.SetFontName(QStringLiteral("Courier"));
  canvas.SetFontBold(true);
  canvas.SetBrushStyle(BrushStyle::Solid);
}

void ClearFrame(Canvas& canvas) {
  canvas.SetPenColor(Qt::black);
  canvas.SetBrushColor(Qt::black);
  // The core writes straight into the bitmap and gets no canvas, so the pen and brush colours set
  // above remain as canvas state only.
  DesktopDrawing().Clear(ViewOf(canvas.Bitmap()), WorldWidth, WorldHeight);
  canvas.SetBrushStyle(BrushStyle::Clear);
}

void DrawReactionStar(Canvas& canvas, double x, double y, int32_t size) {
  // Set before the branch, so the canvas keeps the same font state whether the star is copied or
  // written as text.
  canvas.SetFontColor(QColor(255, 255, 0));
  canvas.SetFontSize(size);
  const AtomDrawing& drawing = DesktopDrawing();
  if (drawing.HasStar(size)) {
    drawing.DrawStar(ViewOf(canvas.Bitmap()), x, y, size);
    return;
  }
  // Only the reactions' sizes are drawn at build time; any other is text, as those were drawn.
  canvas.TextOut(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)), QStringLiteral("*"));
}

void MoveAndDrawAll(Canvas& canvas, SpeciesDrawer draw) {
  MoveAndDrawEach([&canvas, draw](Species species, double x, double y) { draw(canvas, species, x, y); });
}

void MakeFrame(Canvas& canvas, ReactionEffects& effects, SpeciesDrawer draw) {
  ClearFrame(canvas);
  ReactHH(effects);
  ReactDH(effects);
  ReactHe3He3(effects);
  MoveAndDrawAll(canvas, draw);
}

void CanvasEffects::DrawReactionStar(double x, double y, int32_t size) {
  // The qualifier is needed: inside the class the plain name finds this three-argument member, and
  // the call would not compile.
  protarion::DrawReactionStar(canvas_, x, y, size);
}

}  // namespace protarion
