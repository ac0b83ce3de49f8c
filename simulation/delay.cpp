// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "delay.h"

namespace protarion {

// Turns a pause in milliseconds into a deadline, then serves messages until the clock shows that
// the pause has passed.
Instant DeadlineAfter(Instant start, int64_t ms) {
  using std::chrono::milliseconds;
  // Comparing ms with the room left keeps the addition from overflowing the clock.
  const int64_t room = std::chrono::duration_cast<milliseconds>(Instant::max() - start).count();
  return ms >= room ? Instant::max() : start + milliseconds(ms);
}

void Delay(int64_t ms, MessageWait& wait) {
  const Instant start = wait.Now();
  const Instant deadline = DeadlineAfter(start, ms);
  // A wait may return early, once a message has arrived, so elapsed time decides.
  while (std::chrono::duration_cast<std::chrono::milliseconds>(wait.Now() - start).count() < ms) {
    wait.ServeMessagesUntil(deadline);
  }
}

}  // namespace protarion
