#pragma once
#include "reaction_effects.h"

namespace protarion {

// One frame without drawing: the three reaction passes, then H, D, He3 and He4 move.
void SimulateFrame(ReactionEffects& effects);

}  // namespace protarion
