// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared helpers for the simulation tests: a fixture that puts the module state back to program
// start, effects that record every call, control over the next random draw, and table snapshots.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "particle_store.h"
#include "random_source.h"
#include "reaction_effects.h"
#include "history.h"

namespace protarion::testing {

class SimulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSimulation();
    ResetHistory();
  }
};

// Every effect call as one line, in call order; onDelay runs inside each Delay.
class RecordingEffects : public ReactionEffects {
 public:
  std::vector<std::string> calls;
  std::function<void()> onDelay;

  void PlayReactionSound(std::string_view name) override { calls.push_back("sound " + std::string(name)); }
  void DrawReactionStar(double x, double y, int32_t size) override {
    calls.push_back("star " + Bits(x) + " " + Bits(y) + " " + std::to_string(size));
  }
  void Delay(int64_t ms) override {
    calls.push_back("delay " + std::to_string(ms));
    if (onDelay) onDelay();
  }
  void StopAllSounds() override { calls.push_back("stop"); }

 private:
  static std::string Bits(double v) { return std::to_string(std::bit_cast<uint64_t>(v)); }
};

// The generator state whose next step gives next (the multiplier is odd, so it has an inverse).
inline uint32_t StateBefore(uint32_t next) {
  uint32_t inverse = 134775813u;
  for (int k = 0; k < 5; ++k) inverse *= 2u - 134775813u * inverse;
  return (next - 1u) * inverse;
}

// Makes the next RandomReal() return exactly r, a multiple of 2^-32 in [0, 1).
inline void NextRealIs(double r) { RandomSeed = StateBefore(static_cast<uint32_t>(r * 4294967296.0)); }

// The generator state after k more draws from the current one.
inline uint32_t StateAfterDraws(int64_t k) {
  uint32_t s = RandomSeed;
  for (int64_t i = 0; i < k; ++i) s = s * 134775813u + 1u;
  return s;
}

// The first generator state (from 1 upwards) whose next reals r[0..k-1] satisfy wanted.
inline uint32_t StateWhoseNextReals(int k, const std::function<bool(const std::vector<double>&)>& wanted) {
  for (uint32_t s = 1;; ++s) {
    std::vector<double> r;
    uint32_t state = s;
    for (int i = 0; i < k; ++i) {
      state = state * 134775813u + 1u;
      r.push_back(state / 4294967296.0);
    }
    if (wanted(r)) return s;
  }
}

struct Particle {
  double x, y, vx, vy;
};

inline void Fill(ParticleTable& t, std::initializer_list<Particle> particles) {
  t.Count = 0;
  for (const Particle& p : particles) {
    ++t.Count;
    t.X[t.Count] = p.x;
    t.Y[t.Count] = p.y;
    t.VX[t.Count] = p.vx;
    t.VY[t.Count] = p.vy;
  }
}

// Counts, the bits of every live value and the generator state.
struct Snapshot {
  std::vector<uint64_t> values;
  uint32_t seed = 0;
  bool operator==(const Snapshot&) const = default;
};

inline Snapshot TakeSnapshot() {
  Snapshot s;
  for (Species sp : AllSpecies) {
    const ParticleTable& t = Table(sp);
    s.values.push_back(static_cast<uint64_t>(t.Count));
    for (int32_t k = 1; k <= t.Count; ++k) {
      for (double v : {t.X[k], t.VX[k], t.Y[k], t.VY[k]}) s.values.push_back(std::bit_cast<uint64_t>(v));
    }
  }
  s.seed = RandomSeed;
  return s;
}

inline std::vector<int32_t> Counts() { return {H.Count, D.Count, He3.Count, He4.Count}; }

}  // namespace protarion::testing
