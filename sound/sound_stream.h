// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reaction sound player: one voice (SoundFeed) feeding one playback stream. The stream opens
// with the first sound, stays open while sounds keep coming and closes after a few seconds of
// silence. It is fed on a thread of its own, so the frame loop never waits for the sound device
// and the sound never waits for the frame loop: Play and Stop only hand the voice a new sound
// under a lock held for the copying of one small buffer. The first stream runs on the program's
// sound thread when one was started (sound_thread.h), later ones on threads of their own.
#include <QObject>
#include <QThread>
#include <atomic>
#include <chrono>

#include "sound_feed.h"
#include "stream_rate.h"

namespace protarion {

class SoundStream final : public QObject {
 public:
  // The stream carries 16-bit mono samples at this rate.
  static constexpr int32_t SampleRate = StreamSampleRate;
  // The buffer asked of the sound server: what the stream holds ahead of the speaker.
  static constexpr int BufferMs = 20;
  // Silence after which the stream is closed.
  static constexpr int IdleCloseMs = 3000;
  // How long the end waits for the stream's thread to close the stream.
  static constexpr int EndWaitMs = 2000;

  explicit SoundStream(QObject* parent = nullptr);
  ~SoundStream() override;

  // Starts the samples (mono, SampleRate) from the first one, cutting off the sound playing.
  void Play(SoundSamples sound);
  // Silence until the next Play.
  void Stop();

  // Times from Play to the first non-zero sample of that sound being handed to the stream;
  // overLimit counts those longer than BufferMs.
  using StartDelays = SoundFeed::StartDelays;
  StartDelays Delays() const;
  // The buffer the server granted the last stream opened, in bytes; 0 before any.
  qsizetype GrantedBufferBytes() const { return granted_.load(); }

 private:
  class Keeper;

  QThread* thread_;  // left running, not deleted, when it does not end in time
  SoundFeed* feed_;
  Keeper* keeper_;
  std::atomic<qsizetype> granted_{0};
};

}  // namespace protarion
