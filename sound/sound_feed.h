// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The voice of the reaction sounds as two threads share it: the frame loop hands it sounds (Start,
// Stop) while the sound stream's thread takes its samples (Render). One lock guards the voice and
// the start delays measured of it, held only to swap a sound or to fill one small buffer.
#include <chrono>
#include <mutex>
#include <optional>
#include <span>

#include "one_voice.h"

namespace protarion {

class SoundFeed {
 public:
  // Times from Start to the first non-zero sample of that sound being rendered.
  struct StartDelays {
    int count = 0;
    int overLimit = 0;  // longer than the limit given at construction
    std::chrono::microseconds total{0}, longest{0};
  };

  explicit SoundFeed(std::chrono::microseconds delayLimit) : delayLimit_(delayLimit) {}

  void Start(SoundSamples sound);
  void Stop();
  // The next samples for the stream; the first non-zero one of a new sound ends its start delay.
  void Render(std::span<int16_t> out);
  int64_t SilentSamples() const;
  StartDelays Delays() const;

 private:
  using Clock = std::chrono::steady_clock;

  const std::chrono::microseconds delayLimit_;
  mutable std::mutex mutex_;
  OneVoice voice_;
  std::optional<Clock::time_point> startedAt_;
  StartDelays delays_;
};

}  // namespace protarion
