// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// State shared by the window's handlers and the frame loop.
#include <array>
#include <cstdint>

#include "delay.h"

namespace protarion {

class ImageControl;

// Set by the slider and the exit paths, cleared by a start: the frame loop ends at its next test.
extern bool StopRequested;
// While set, the frame loop makes no frames and only serves messages.
extern bool Paused;
// The atom image the next frame is drawn on (0 or 1).
extern uint8_t DrawImageIndex;
// The two atom images stacked over the chart image; created by the window at start-up.
extern std::array<ImageControl*, 2> AtomImages;

// Frames the loop has made since the program started.
extern uint64_t FramesMade;

// Dispatches every window message that is waiting now, then returns.
void ServeMessages();

// The window's messages on the steady clock: waiting sleeps in the event loop until a message or
// the deadline comes.
MessageWait& WindowMessages();

}  // namespace protarion
