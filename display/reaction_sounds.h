#pragma once
// The reaction sounds: a bare file name ("H-H.wav") is looked up when it is played, in the
// current folder, beside the executable, in the installed data folder, then in the desktop's data
// folders. A name that is found nowhere, or a file that cannot be played, sounds the desktop's
// alert instead; neither is an error. Without any audio device nothing is heard and nothing fails.
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSoundEffect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string_view>

namespace protarion {

// Where the sounds are played; the program uses QtSoundOutput, tests a recorder.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Starts the file at once and returns; whatever was playing stops.
  virtual void Play(const QString& path) = 0;
  virtual void Stop() = 0;
  // The desktop's alert sound.
  virtual void Beep() = 0;
};

// The folders searched for a sound, in order: current folder, the executable's folder, the data
// folder relative to it (../share/protarion in a standard installation), then "protarion" in each
// of the desktop's data folders (~/.local/share, /usr/local/share, /usr/share, ...).
QStringList SoundSearchFolders();

// The absolute path of the first file of that name in the search folders, or empty.
QString ResolveSoundFile(const QString& bareName);

class ReactionSounds {
 public:
  explicit ReactionSounds(std::unique_ptr<SoundOutput> output) : output_(std::move(output)) {}

  void Play(std::string_view bareName);
  void StopAll() { output_->Stop(); }
  void SetOutput(std::unique_ptr<SoundOutput> output) { output_ = std::move(output); }

 private:
  std::unique_ptr<SoundOutput> output_;
};

// Qt Multimedia playback: one QSoundEffect per file, loaded on first use and kept. A file that
// fails to load calls the beep function (QApplication::beep unless told otherwise). Creating no
// effect before the first play keeps the audio system untouched by runs that stay silent.
class QtSoundOutput final : public SoundOutput {
 public:
  explicit QtSoundOutput(std::function<void()> beep = {});
  ~QtSoundOutput() override;

  void Play(const QString& path) override;
  void Stop() override;
  void Beep() override { beep_(); }

 private:
  // A new effect for the file, connected but with no source yet.
  QSoundEffect* NewEffect(const QString& path);

  std::function<void()> beep_;
  // Owns the effects; a child of the application, so it is gone before the application is.
  QPointer<QObject> owner_;
  QHash<QString, QSoundEffect*> effects_;
  QSet<QString> unplayable_;
  QPointer<QSoundEffect> current_;
};

// The sounds of the window's reactions, made with a QtSoundOutput on first use.
ReactionSounds& WindowSounds();

}  // namespace protarion
