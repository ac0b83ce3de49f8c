// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thread the window's sound stream runs on. The program idles (the lowest scheduling class),
// but the stream's refills every few milliseconds must not wait for a core whenever anything else
// runs, or the sound breaks up; so this thread runs at normal priority. A thread inherits its
// creator's class and an unprivileged one cannot leave the idle class again, so it is started
// before the program lowers itself, and the lowering leaves it out.
#include <QThread>
#include <sys/types.h>

namespace protarion {

// Starts the thread (an empty event loop) from the calling thread, which is at normal priority.
// Once only; later calls do nothing.
void StartSoundThread();

// The kernel's id of the started thread, 0 before StartSoundThread.
pid_t SoundThreadId();

// The started thread, handed over once (to the first SoundStream, which then owns it); null
// before StartSoundThread and after the handing over.
QThread* TakeSoundThread();

}  // namespace protarion
