#pragma once
// The program's one random generator: a 32-bit linear congruential state that starts at 0.
#include <cstdint>

namespace protarion {

extern uint32_t RandomSeed;

// Steps the state, then returns the upper 32 bits of RandomSeed * n: 0..n-1, and 0 for n = 0.
int32_t RandomInt(int32_t n);
// Steps the state, then returns RandomSeed / 2^32, in [0, 1).
double RandomReal();

}  // namespace protarion
