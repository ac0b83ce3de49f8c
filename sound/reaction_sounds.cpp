// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reaction_sounds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

#include "wav_file.h"

namespace protarion {

// Turns the bare name of a sound into playback or an alert. ReactionSounds::Play looks the name up
// afresh each time, tells the listener what will be heard, then hands the path to the output.
// StreamSoundOutput decodes a path on its first play and keeps the result, so a file changed on
// disk later is not picked up under the same path. The stream is made only once there are samples
// to play.
QStringList SoundSearchFolders() {
  QStringList folders{QDir::currentPath()};
  if (QCoreApplication::instance()) {
    const QString exeDir = QCoreApplication::applicationDirPath();
    folders << exeDir << QDir::cleanPath(exeDir + QStringLiteral("/" PROTARION_DATA_FROM_BIN));
  }
  // The desktop's data folders (XDG_DATA_HOME, XDG_DATA_DIRS): a program copied away from its
  // installation still finds the installed sounds.
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    const QString folder = QDir::cleanPath(data + QStringLiteral("/protarion"));
    // A data folder may equal the one beside the executable; it keeps its earlier place in the
    // order.
    if (!folders.contains(folder)) folders << folder;
  }
  return folders;
}

QString ResolveSoundFile(const QString& bareName) {
  for (const QString& folder : SoundSearchFolders()) {
    const QFileInfo file(QDir(folder), bareName);
    // The first match wins, so a file in the current folder hides an installed one of the same
    // name.
    if (file.isFile()) return file.absoluteFilePath();
  }
  return {};
}

SoundCue CueForSoundFile(const QString& path) {
  if (path.isEmpty()) return {SoundCue::Kind::Alert, {}};
  return {SoundCue::Kind::File, QFile::encodeName(path).toStdString()};
}

void ReactionSounds::Play(std::string_view bareName) {
  if (level_ == SoundLevel::Off) return;
  const QString path =
      ResolveSoundFile(QString::fromUtf8(bareName.data(), static_cast<qsizetype>(bareName.size())));
  SoundCue cue = CueForSoundFile(path);
  cue.quiet = level_ == SoundLevel::Quiet;
  Tell(cue);
  if (path.isEmpty()) {
    // The output is stopped directly, not through StopAll, so the listener gets the one alert cue
    // and no stop cue.
    output_->Stop();
    output_->Beep();
    return;
  }
  output_->Play(path);
}

void ReactionSounds::SetLevel(SoundLevel level) {
  level_ = level;
  output_->SetQuiet(level == SoundLevel::Quiet);
  // What plays on is cut off, so that "Off" is silent at once.
  if (level == SoundLevel::Off) StopAll();
}

void ReactionSounds::StopAll() {
  Tell({SoundCue::Kind::Stop, {}});
  output_->Stop();
}

StreamSoundOutput::StreamSoundOutput(std::function<void()> beep) : beep_(std::move(beep)) {
  if (!beep_)
    beep_ = [] {
      // The cast yields null without an application or with a non-widget one, and then nothing
      // sounds.
      if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
    };
}

// If the application has already deleted its child stream, the QPointer is null and the delete
// does nothing.
StreamSoundOutput::~StreamSoundOutput() { delete stream_.data(); }

SoundSamples StreamSoundOutput::Load(const QString& path) {
  // A stored null is a hit too: it marks a refused file.
  if (const auto known = decoded_.constFind(path); known != decoded_.constEnd()) return *known;
  QFile file(path);
  QByteArray bytes;
  // A byte more than a sound file may have is enough to refuse a larger one.
  if (file.open(QIODevice::ReadOnly)) bytes = file.read(MaxWavFileBytes + 1);
  LoadedWav loaded =
      LoadWav({reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())},
              SoundStream::SampleRate);
  SoundSamples samples;
  if (loaded.samples) {
    samples = std::make_shared<const std::vector<int16_t>>(std::move(*loaded.samples));
  } else {
    // Said once: the refusal is remembered with the file, which is not read again.
    const QString why =
        file.error() == QFileDevice::NoError ? QString::fromStdString(loaded.refusal) : file.errorString();
    qWarning("protarion: sound %s refused (%s); the alert sounds in its place", qPrintable(path),
             qPrintable(why));
  }
  decoded_.insert(path, samples);
  return samples;
}

void StreamSoundOutput::Play(const QString& path) {
  SoundSamples samples = Load(path);
  if (!samples) {
    Stop();
    beep_();
    return;
  }
  if (quiet_) {
    // The reference points into the hash, so filling it also stores the quieter copy for later
    // plays.
    SoundSamples& quieter = quartered_[path];
    if (!quieter) quieter = std::make_shared<const std::vector<int16_t>>(Quartered(*samples));
    samples = quieter;
  }
  if (!stream_) stream_ = new SoundStream(QCoreApplication::instance());
  stream_->Play(std::move(samples));
}

void StreamSoundOutput::Stop() {
  if (stream_) stream_->Stop();
}

ReactionSounds& WindowSounds() {
  static ReactionSounds sounds(std::make_unique<StreamSoundOutput>());
  return sounds;
}

}  // namespace protarion
