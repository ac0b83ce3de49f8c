#pragma once
// The program runs at the lowest scheduling priority so that its busy frame loop never slows
// anything else down.

namespace protarion {

// Puts the calling thread (at start-up: the user-interface thread, which runs the frame loop)
// into the idle scheduling class; where that is refused, into the lowest nice level. A refusal
// of both is ignored: the program then simply runs at normal priority.
void LowerToIdlePriority();

}  // namespace protarion
