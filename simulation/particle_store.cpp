// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "particle_store.h"

#include <algorithm>

#include "random_source.h"
#include "wide_real.h"

namespace protarion {

ParticleTable H, D, He3, He4;
int32_t WorldWidth = 0, WorldHeight = 0;
uint64_t SeedGeneration = 0;
int32_t SeededAtoms = 0;

ParticleTable& Table(Species s) {
  switch (s) {
    case Species::H:
      return H;
    case Species::D:
      return D;
    case Species::He3:
      return He3;
    case Species::He4:
      return He4;
  }
  return H;
}

void SeedCounts(int32_t n) {
  ++SeedGeneration;
  // The tables hold MaxParticles seeded H (plus the reaction headroom); a larger n would seed past them.
  n = std::clamp(n, int32_t{0}, MaxParticles);
  SeededAtoms = n;
  H.Count = n;
  D.Count = n / 500;
  He3.Count = n / 1000;
  He4.Count = n / 20;
}

namespace {
double SeedVelocity() { return static_cast<double>(static_cast<WideReal>(RandomReal()) * 60 - 30); }

void FillTable(ParticleTable& t) {
  for (int32_t k = 1; k <= t.Count; ++k) {
    t.X[k] = RandomInt(WorldWidth);
    t.Y[k] = RandomInt(WorldHeight);
    t.VX[k] = SeedVelocity();
    t.VY[k] = SeedVelocity();
  }
}
}  // namespace

void FillSeededTables() {
  // He4 is filled before He3.
  FillTable(H);
  FillTable(D);
  FillTable(He4);
  FillTable(He3);
}

void SeedRun(int32_t n) {
  SeedCounts(n);
  FillSeededTables();
}

void ResetSimulation() {
  for (Species s : AllSpecies) Table(s) = ParticleTable{};
  WorldWidth = 0;
  WorldHeight = 0;
  SeededAtoms = 0;
  RandomSeed = 0;
  // Emptying the tables under a half-done reaction is as drastic as re-seeding them.
  ++SeedGeneration;
}

}  // namespace protarion
