// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_frames.h"

#include "frame_drawing.h"
#include "glyph_sprites.h"
#include "particle_store.h"

namespace protarion {

// Restarts the shared simulation and draws it frame by frame on one canvas. The world is sized
// after the reset, which empties it, and before the seeding.
std::vector<QImage> FramesOfARun(int atoms, int frames) {
  ResetSimulation();
  WorldWidth = 1200;
  WorldHeight = 900;
  SeedRun(atoms);
  Canvas canvas(1198, 898);
  SetUpFrameCanvas(canvas);
  CanvasEffects effects(canvas);
  std::vector<QImage> made;
  for (int k = 0; k < frames; ++k) {
    ClearFrame(canvas);
    MakeFrame(canvas, effects, DrawSpecies);
    // Deep copy: the next pass repaints this bitmap.
    made.push_back(canvas.Bitmap().copy());
  }
  return made;
}

}  // namespace protarion
