// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_run.h"

#include "frame.h"
#include "particle_store.h"
#include "random_source.h"
#include "reaction_effects.h"

namespace protarion {

// Makes one planned run on the shared simulation tables and keeps only counts from it. The reset
// comes first, then size and seed are set, and SeedRun follows before the starting counts are
// read. Each frame is then checked for the two milestones and sampled at the set interval.
RunOutcome MakeRun(const PlannedRun& planned, const SeriesSettings& settings) {
  ResetSimulation();
  WorldWidth = settings.width;
  WorldHeight = settings.height;
  RandomSeed = planned.seed;
  SeedRun(planned.atoms);
  RunOutcome run;
  run.planned = planned;
  run.startHe4 = He4.Count;
  const int32_t startH = H.Count;
  // sampleEvery must not be zero, as it divides here and in the loop; 10 frames at 3 give samples
  // of frames 3, 6 and 9.
  run.samples.reserve(static_cast<size_t>(settings.frames / settings.sampleEvery));
  SilentEffects effects;
  for (int64_t frame = 1; frame <= settings.frames; ++frame) {
    SimulateFrame(effects);
    if (run.firstHe4Frame < 0 && He4.Count > run.startHe4) run.firstHe4Frame = frame;
    // A run without H has nothing to halve.
    if (run.halfHFrame < 0 && startH > 0 && 2 * int64_t{H.Count} <= startH) run.halfHFrame = frame;
    if (frame % settings.sampleEvery == 0) run.samples.push_back({H.Count, D.Count, He3.Count, He4.Count});
  }
  run.last = {H.Count, D.Count, He3.Count, He4.Count};
  return run;
}

}  // namespace protarion
