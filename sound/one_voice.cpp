// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "one_voice.h"

#include <algorithm>

namespace protarion {

// Plays one shared sample buffer block by block: Start sets it and rewinds, each Render copies on
// from position_ and lets go of the buffer at its end.
void OneVoice::Start(SoundSamples sound) {
  sound_ = std::move(sound);
  position_ = 0;
  silent_ = 0;
}

void OneVoice::Stop() { sound_.reset(); }

void OneVoice::Render(std::span<int16_t> out) {
  size_t written = 0;
  if (sound_) {
    written = std::min(out.size(), sound_->size() - position_);
    std::copy_n(sound_->begin() + static_cast<std::ptrdiff_t>(position_), written, out.begin());
    position_ += written;
    if (position_ == sound_->size()) Stop();
    silent_ = 0;
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(written), out.end(), int16_t{0});
  // With 100 samples left and a block of 256, 156 zeros follow and silent_ becomes 156.
  silent_ += static_cast<int64_t>(out.size() - written);
}

}  // namespace protarion
