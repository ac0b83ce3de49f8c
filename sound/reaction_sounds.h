// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reaction sounds: a bare file name ("H-H.wav") is looked up when it is played, in the
// current folder, beside the executable, in the installed data folder, then in the desktop's data
// folders. A name that is found nowhere, or a file that cannot be played, sounds the desktop's
// alert instead; neither is an error. Without any audio device nothing is heard and nothing fails.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string_view>

#include "sound_stream.h"
#include "sound_track.h"

namespace protarion {

// Where the sounds are played; the program uses StreamSoundOutput, tests a recorder.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Starts the file at once and returns; whatever was playing stops.
  virtual void Play(const QString& path) = 0;
  virtual void Stop() = 0;
  // The desktop's alert sound.
  virtual void Beep() = 0;
  // Whether the files play at a quarter of their level from now on (the alert is the desktop's).
  virtual void SetQuiet(bool quiet) = 0;
};

// The folders searched for a sound, in order: current folder, the executable's folder, the data
// folder relative to it (../share/protarion in a standard installation), then "protarion" in each
// of the desktop's data folders (~/.local/share, /usr/local/share, /usr/share, ...).
QStringList SoundSearchFolders();

// The absolute path of the first file of that name in the search folders, or empty.
QString ResolveSoundFile(const QString& bareName);

// What a video's sound track plays for a sound found at path (empty: not found): the file, by
// its name as the file system spells it, or the alert.
SoundCue CueForSoundFile(const QString& path);

class ReactionSounds {
 public:
  explicit ReactionSounds(std::unique_ptr<SoundOutput> output) : output_(std::move(output)) {}

  // Off: nothing is played, looked up or told, so no stream is ever opened.
  void Play(std::string_view bareName);
  void StopAll();
  void SetLevel(SoundLevel level);
  SoundLevel Level() const { return level_; }
  void SetOutput(std::unique_ptr<SoundOutput> output) {
    output_ = std::move(output);
    output_->SetQuiet(level_ == SoundLevel::Quiet);
  }
  // Told of every sound as it is played, the file found or the alert, and of every stop: what a
  // recording's sound track needs. None by default.
  void SetCueListener(std::function<void(const SoundCue&)> listener) { listener_ = std::move(listener); }

 private:
  void Tell(SoundCue cue) {
    if (listener_) listener_(cue);
  }

  std::unique_ptr<SoundOutput> output_;
  std::function<void(const SoundCue&)> listener_;
  SoundLevel level_ = SoundLevel::Loud;
};

// Playback through one SoundStream, made with the first sound (so runs that stay silent leave the
// audio system untouched). Each file is read and decoded once; a file that is no 16-bit PCM WAV
// cuts off the sound playing and calls the beep function (QApplication::beep unless told
// otherwise) at every play.
class StreamSoundOutput final : public SoundOutput {
 public:
  explicit StreamSoundOutput(std::function<void()> beep = {});
  ~StreamSoundOutput() override;

  void Play(const QString& path) override;
  void Stop() override;
  void Beep() override { beep_(); }
  void SetQuiet(bool quiet) override { quiet_ = quiet; }

  // The stream, once a sound has been played; for measurements.
  const SoundStream* Stream() const { return stream_.data(); }

 private:
  // The file's samples ready for the stream, or null when it cannot be decoded.
  SoundSamples Load(const QString& path);

  std::function<void()> beep_;
  QHash<QString, SoundSamples> decoded_;
  QHash<QString, SoundSamples> quartered_;
  bool quiet_ = false;
  // A child of the application, so that its thread ends before the application does.
  QPointer<SoundStream> stream_;
};

// The sounds of the window's reactions, made with a QtSoundOutput on first use.
ReactionSounds& WindowSounds();

}  // namespace protarion
