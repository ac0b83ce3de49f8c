// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sample logic of the reaction sound player, free of any device: one voice that plays one
// sound at a time from its first sample, is cut by the next, and is silent in between.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace protarion {

using SoundSamples = std::shared_ptr<const std::vector<int16_t>>;

class OneVoice {
 public:
  // The sound plays from its first sample on the next Render, cutting off the one playing.
  void Start(SoundSamples sound);
  // Silence from the next Render on.
  void Stop();
  // Fills out with the next samples: the sound from where it stands, then silence.
  void Render(std::span<int16_t> out);
  // Samples of silence rendered since the last sound ended or was stopped (0 while one plays).
  int64_t SilentSamples() const { return silent_; }

 private:
  SoundSamples sound_;
  size_t position_ = 0;
  int64_t silent_ = 0;
};

}  // namespace protarion
