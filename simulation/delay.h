// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pauses that keep the window served: a clock and a way to wait for messages, supplied by the
// window (or by a test with a clock of its own), and Delay on top of them.
#include <chrono>
#include <cstdint>

namespace protarion {

using Instant = std::chrono::steady_clock::time_point;

class MessageWait {
 public:
  virtual ~MessageWait() = default;
  // A monotonic clock.
  virtual Instant Now() const = 0;
  // Serves every message that is waiting. When none is, sleeps until one arrives or until
  // deadline, whichever comes first; a deadline already passed only serves what is waiting.
  virtual void ServeMessagesUntil(Instant deadline) = 0;
};

// The time ms milliseconds after start, or the end of time when that lies beyond it.
Instant DeadlineAfter(Instant start, int64_t ms);

// Waits until ms milliseconds have passed, serving messages meanwhile and sleeping while there
// are none. The first test comes before any serving, so Delay(0) serves nothing; a handler that
// runs long makes the pause longer.
void Delay(int64_t ms, MessageWait& wait);

}  // namespace protarion
