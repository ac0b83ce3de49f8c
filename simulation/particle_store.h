// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four particle tables, the world size and run seeding. Module-level state, as the
// animation, the chart and the headless runner all read and write it directly.
#include <array>
#include <cstdint>

namespace protarion {

inline constexpr int32_t MaxParticles = 5000;

// A He3 + He3 reaction appends two H without a check, and a run seeded with n H can reach
// n + n / 1000 of them, so every table has room for five more than MaxParticles.
inline constexpr int32_t TableCapacity = MaxParticles + MaxParticles / 1000;

enum class Species { H, D, He3, He4 };
inline constexpr std::array<Species, 4> AllSpecies{Species::H, Species::D, Species::He3, Species::He4};

// Slots are 1-based: slot 0 is never used, slots 1..Count are live, the rest are stale.
struct ParticleTable {
  int32_t Count = 0;
  std::array<double, TableCapacity + 1> X{};
  std::array<double, TableCapacity + 1> VX{};
  std::array<double, TableCapacity + 1> Y{};
  std::array<double, TableCapacity + 1> VY{};
};

extern ParticleTable H, D, He3, He4;
ParticleTable& Table(Species s);

// Size of the atom area in pixels; written by the window at every resize, read afresh at every use.
extern int32_t WorldWidth, WorldHeight;

// The n of the last seeding (0 at program start): the run a saved history names.
extern int32_t SeededAtoms;

// Bumped by every seeding, so that a reaction interrupted by a nested start can tell.
extern uint64_t SeedGeneration;

// Sets the four counts for a run of n H (first half of SeedRun).
void SeedCounts(int32_t n);
// Fills every live slot with random positions and velocities (second half of SeedRun).
void FillSeededTables();
// SeedCounts(n) then FillSeededTables().
void SeedRun(int32_t n);

// Puts every table, the world size and the random state back to program start (tests, runner).
void ResetSimulation();

}  // namespace protarion
