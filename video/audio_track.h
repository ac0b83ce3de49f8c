// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A video's one audio track: the reaction sounds of its frames (SoundTrack) encoded as the
// format carries them, AAC by FFmpeg's own encoder in an MP4, Opus in a WebM, mono at 48 kHz.
// Each frame adds a frame's length of sound, so the track is as long as the picture.
#include <memory>
#include <string>

#include "sound_track.h"
#include "video_format.h"

struct AVFormatContext;

namespace protarion {

class AudioTrack {
 public:
  static constexpr int SampleRate = 48000;  // the one rate both codecs take

  AudioTrack();
  ~AudioTrack();
  AudioTrack(const AudioTrack&) = delete;
  AudioTrack& operator=(const AudioTrack&) = delete;

  // Whether the format carries sound at all (a GIF does not).
  static bool CarriedBy(VideoFormat format);
  // Adds the stream to the container, before its header is written.
  bool Open(AVFormatContext* container, VideoFormat format, int frameRate, std::string& error);
  // The sound of one more frame, its cues at its start; whole codec frames go into the file.
  bool AddFrame(const FrameSounds& cues, std::string& error);
  // The samples left over, then what the codec still holds.
  bool Finish(std::string& error);
  // Whether the codec has given its first packet (it holds a frame or two of samples at first).
  bool Started() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace protarion
