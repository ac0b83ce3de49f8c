// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ending the program from any handler, also from one nested inside a frame loop's message serving.

namespace protarion {

// Set by the first termination request; the program start looks at it before it enters the
// application's message loop, so that a request made before that loop runs is not lost.
extern bool TerminationRequested;

// Asks the application's message loop to end. The loop ends once control returns to it, that is
// after every frame loop around the caller has returned; nothing is closed or deleted here.
void RequestTermination();

}  // namespace protarion
