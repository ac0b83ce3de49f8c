// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_feed.h"

#include <algorithm>
#include <utility>

namespace protarion {

// Passes every call to the one voice under the lock and measures how long each sound takes to
// produce something audible: Start stamps the clock, and the first Render that yields a non-zero
// sample books the delay.
void SoundFeed::Start(SoundSamples sound) {
  std::lock_guard lock(mutex_);
  voice_.Start(std::move(sound));
  startedAt_ = Clock::now();
}

void SoundFeed::Stop() {
  std::lock_guard lock(mutex_);
  voice_.Stop();
  startedAt_.reset();
}

int64_t SoundFeed::SilentSamples() const {
  std::lock_guard lock(mutex_);
  return voice_.SilentSamples();
}

SoundFeed::StartDelays SoundFeed::Delays() const {
  std::lock_guard lock(mutex_);
  return delays_;
}

void SoundFeed::Render(std::span<int16_t> out) {
  std::lock_guard lock(mutex_);
  voice_.Render(out);
  // Buffers of leading zeros leave the stamp set, so they count towards the delay.
  if (startedAt_ && std::ranges::any_of(out, [](int16_t s) { return s != 0; })) {
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - *startedAt_);
    ++delays_.count;
    delays_.total += delay;
    delays_.longest = std::max(delays_.longest, delay);
    if (delay > delayLimit_) ++delays_.overLimit;
    // Cleared so that later buffers of this sound are not counted again.
    startedAt_.reset();
  }
}

}  // namespace protarion
