// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_track.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include "wav_file.h"

namespace protarion {

// Turns each frame's cues into samples appended to the caller's buffer. A cue's file or alert
// becomes shared samples, swapped for a cached quarter-level copy when quiet, and goes to the one
// voice, which then renders the frame. The frame count carries the position between calls, so
// frames must be added in order.
SoundTrack::SoundTrack(int32_t sampleRate, int32_t frameRate)
    : sampleRate_(sampleRate),
      frameRate_(frameRate),
      alert_(std::make_shared<const std::vector<int16_t>>(AlertSound(sampleRate))) {}

SoundSamples SoundTrack::Load(const std::string& path) {
  if (const auto known = loaded_.find(path); known != loaded_.end()) return known->second;
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes;
  // A byte more than a sound file may have is enough to refuse a larger one.
  bytes.resize(MaxWavFileBytes + 1);
  file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  // A file shorter than the buffer sets the fail bit as it ends, so only bad() counts as an error;
  // an unopened file gives zero bytes and ends as the alert.
  bytes.resize(file.bad() ? 0 : size_t(file.gcount()));
  LoadedWav loaded = LoadWav(bytes, sampleRate_);
  SoundSamples samples =
      loaded.samples ? std::make_shared<const std::vector<int16_t>>(std::move(*loaded.samples)) : alert_;
  // A refused file is kept too, as the alert, so each path is read once.
  loaded_.emplace(path, samples);
  return samples;
}

std::vector<int16_t> Quartered(const std::vector<int16_t>& samples) {
  std::vector<int16_t> quieter(samples.size());
  for (size_t k = 0; k < samples.size(); ++k) quieter[k] = static_cast<int16_t>(samples[k] / 4);
  return quieter;
}

SoundSamples SoundTrack::AtLevel(const SoundSamples& samples, bool quiet) {
  if (!quiet || !samples) return samples;
  // The address works as a key because loaded_ and alert_ keep the originals alive, so no other
  // sound can take it.
  SoundSamples& quieter = quartered_[samples.get()];
  if (!quieter) quieter = std::make_shared<const std::vector<int16_t>>(Quartered(*samples));
  return quieter;
}

void SoundTrack::AddFrame(const FrameSounds& cues, std::vector<int16_t>& out) {
  for (const SoundCue& cue : cues) {
    switch (cue.kind) {
      case SoundCue::Kind::File:
        voice_.Start(AtLevel(Load(cue.path), cue.quiet));
        break;
      case SoundCue::Kind::Alert:
        voice_.Start(AtLevel(alert_, cue.quiet));
        break;
      case SoundCue::Kind::Stop:
        voice_.Stop();
        break;
    }
  }
  // Differences of floored starts keep rounding from adding up: 22050 Hz at 60 frames a second
  // gives 367, then 368 samples.
  const auto start = [this](int64_t frame) { return frame * sampleRate_ / frameRate_; };
  const int64_t count = start(frames_ + 1) - start(frames_);
  ++frames_;
  const size_t at = out.size();
  out.resize(at + size_t(count));
  voice_.Render(std::span<int16_t>(out).subspan(at));
}

std::vector<int16_t> AlertSound(int32_t sampleRate) {
  // Two 0.06 s tones a fifth apart, each with 5 ms ramps, so that neither end clicks.
  constexpr double Tone = 0.06, Ramp = 0.005, Level = 0.35;
  const double frequencies[] = {660, 990};
  const int perTone = int(Tone * sampleRate);
  std::vector<int16_t> samples;
  for (const double frequency : frequencies) {
    for (int i = 0; i < perTone; ++i) {
      const double t = double(i) / sampleRate;
      // Time restarts with each tone: the factor is 0 at 0 s, 0.2 at 1 ms and 1 from 5 to 55 ms.
      const double envelope = std::min({1.0, t / Ramp, (Tone - t) / Ramp});
      samples.push_back(int16_t(std::lround(32767 * Level * envelope * std::sin(2 * std::numbers::pi * frequency * t))));
    }
  }
  return samples;
}

}  // namespace protarion
