// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reaction sounds of a recording as one track of samples, by the rules the window plays them
// by (OneVoice): each frame's sounds start at the frame's time, one at a time, a new sound cutting
// off the one playing and a stop silencing it. Standard C++ only, so that any edition can make it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "one_voice.h"

namespace protarion {

// How loud the reaction sounds play: as recorded, at a quarter of it, or not at all.
enum class SoundLevel { Loud, Quiet, Off };

// The sound at a quarter of its level (each sample divided by 4, towards zero).
std::vector<int16_t> Quartered(const std::vector<int16_t>& samples);

// What one recorded frame told the sound player, in call order.
struct SoundCue {
  enum class Kind { File, Alert, Stop };
  Kind kind = Kind::Stop;
  std::string path;  // File: the sound file the player found for the reaction
  bool quiet = false;  // File and Alert: played at a quarter of the level
  bool operator==(const SoundCue&) const = default;
};
using FrameSounds = std::vector<SoundCue>;

class SoundTrack {
 public:
  SoundTrack(int32_t sampleRate, int32_t frameRate);

  // Appends the samples of the next frame to `out`, the frame's cues taking effect at its first
  // sample. Frame k (from 0) starts at sample floor(k * sampleRate / frameRate), so the track is as
  // long as the frames added, to the sample.
  void AddFrame(const FrameSounds& cues, std::vector<int16_t>& out);

  int64_t Frames() const { return frames_; }

 private:
  // The file's samples; a file that cannot be played gives the alert, as the window beeps for it.
  SoundSamples Load(const std::string& path);
  // The samples as the cue plays them; the quartered copies are kept with the loaded ones.
  SoundSamples AtLevel(const SoundSamples& samples, bool quiet);

  int32_t sampleRate_;
  int32_t frameRate_;
  int64_t frames_ = 0;
  OneVoice voice_;
  SoundSamples alert_;
  std::map<std::string, SoundSamples> loaded_;
  std::map<const std::vector<int16_t>*, SoundSamples> quartered_;
};

// The program's own alert, where the window would sound the desktop's: a short soft double tone.
std::vector<int16_t> AlertSound(int32_t sampleRate);

}  // namespace protarion
