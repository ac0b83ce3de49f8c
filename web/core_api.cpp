// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation's entry points for JavaScript. A run is started as protarion-sim starts one,
// so that the same atoms, world and seed give the same frames.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "frame.h"
#include "history.h"
#include "particle_store.h"
#include "random_source.h"
#include "reaction_effects.h"
#include "state_text.h"

using namespace protarion;

extern "C" {

// Returns 0 and changes nothing when a value lies outside protarion-sim's ranges.
EMSCRIPTEN_KEEPALIVE int32_t protarion_start_run(int32_t atoms, int32_t width, int32_t height, uint32_t seed) {
  if (atoms < 0 || atoms > MaxParticles || width < 1 || width > 100000 || height < 1 || height > 100000) return 0;
  ResetSimulation();
  WorldWidth = width;
  WorldHeight = height;
  RandomSeed = seed;
  SeedRun(atoms);
  ResetHistory();
  return 1;
}

EMSCRIPTEN_KEEPALIVE void protarion_simulate_frame() {
  SilentEffects effects;
  SimulateFrame(effects);
}

// The count of species 0 (H), 1 (D), 2 (He3) or 3 (He4); -1 for any other number.
EMSCRIPTEN_KEEPALIVE int32_t protarion_count(int32_t species) {
  if (species < 0 || species >= static_cast<int32_t>(AllSpecies.size())) return -1;
  return Table(AllSpecies[species]).Count;
}

// Every particle as protarion-sim's --state writes it; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* protarion_state_csv() {
  static std::string csv;
  csv = StateCsv();
  return csv.c_str();
}

}
