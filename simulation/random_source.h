// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one random generator: a 32-bit linear congruential state that starts at 0.
// The draws are inline: the motion pass makes two per particle and frame.
#include <cstdint>

namespace protarion {

extern uint32_t RandomSeed;

// One step of the generator; unsigned arithmetic wraps modulo 2^32.
inline uint32_t StepRandomSeed() {
  RandomSeed = RandomSeed * 134775813u + 1u;
  return RandomSeed;
}

// Steps the state, then returns the upper 32 bits of RandomSeed * n: 0..n-1, and 0 for n = 0.
inline int32_t RandomInt(int32_t n) {
  const uint64_t product = uint64_t{StepRandomSeed()} * static_cast<uint32_t>(n);
  return static_cast<int32_t>(product >> 32);
}

// Steps the state, then returns RandomSeed / 2^32, in [0, 1).
inline double RandomReal() { return static_cast<double>(StepRandomSeed()) / 4294967296.0; }

}  // namespace protarion
