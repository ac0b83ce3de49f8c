// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program runs at the lowest scheduling priority so that its busy frame loop never slows
// anything else down.

namespace protarion {

// Puts every thread of the process but the sound thread into the idle scheduling class; where
// that is refused, into the lowest nice level. The program calls it once the application object
// and the sound thread run, so the toolkit's threads started by then are lowered with the rest.
// A refusal is ignored: the thread then simply runs at normal priority. Does nothing when the
// environment has PROTARION_NORMAL_PRIORITY=1 (for tests on a busy machine); the process then
// counts as never lowered, so LowerNewThreadsToIdle does nothing either.
void LowerToIdlePriority();

// Threads started later by a lowered thread inherit its class, unless they are started with a
// priority of their own, as Qt starts the file dialog's helper thread (QThread::LowPriority, a
// normal class). This lowers those too, once the process has been lowered; a process that was
// never lowered stays as it is. Call it after something that may start threads, a dialog say.
void LowerNewThreadsToIdle();

}  // namespace protarion
