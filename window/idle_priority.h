// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program runs at the lowest scheduling priority so that its busy frame loop never slows
// anything else down.

namespace protarion {

// Puts every thread of the process but the sound thread into the idle scheduling class; where that is refused, into
// the lowest nice level. Threads started later by a lowered thread inherit its class, so a call
// before the application object exists covers the threads the toolkit starts. A refusal is
// ignored: the thread then simply runs at normal priority. Does nothing when the environment
// has PROTARION_NORMAL_PRIORITY=1 (for tests on a busy machine).
void LowerToIdlePriority();

}  // namespace protarion
