#pragma once
#include "particle_store.h"

namespace protarion {

// Moves every live particle of s, slot 1 upwards: velocity plus jitter, then the wall tests.
void MoveSpecies(Species s);

}  // namespace protarion
