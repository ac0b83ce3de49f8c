// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing steps of one animation frame, shared by the window's frame loop, the headless
// picture writer and the benchmark.
#include <cstdint>

#include "canvas.h"
#include "particle_store.h"
#include "reaction_effects.h"

namespace protarion {

// Draws one particle's pictogram; DrawSpecies, or DrawSpeciesWithEllipses for comparison.
using SpeciesDrawer = void (*)(Canvas&, Species, double, double);

// What the loop sets up on each atom image when it is entered: bold "Courier", solid brush.
void SetUpFrameCanvas(Canvas& canvas);

// Paints the world area black, then leaves the brush clear so that stars get no background.
void ClearFrame(Canvas& canvas);

// A reaction's star: "*" in yellow, of size points, its top-left corner at (x, y) rounded half
// to even, in the canvas's font (bold "Courier" after SetUpFrameCanvas), without background (the
// brush clear, as ClearFrame leaves it). The reactions' sizes come from the drawing core's masks.
void DrawReactionStar(Canvas& canvas, double x, double y, int32_t size);

// Moves H, D, He3 and He4 in turn and draws each of their particles in slot order.
void MoveAndDrawAll(Canvas& canvas, SpeciesDrawer draw);

// A whole frame on one canvas: clear, the three reaction passes, move and draw.
void MakeFrame(Canvas& canvas, ReactionEffects& effects, SpeciesDrawer draw);

// Effects for frames drawn off screen: stars on the given canvas, no pauses, no sound.
class CanvasEffects final : public ReactionEffects {
 public:
  explicit CanvasEffects(Canvas& canvas) : canvas_(canvas) {}
  void PlayReactionSound(std::string_view) override {}
  void DrawReactionStar(double x, double y, int32_t size) override;
  void Delay(int64_t) override {}
  void StopAllSounds() override {}

 private:
  Canvas& canvas_;
};

}  // namespace protarion
