// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reaction_sounds.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <mutex>
#include <vector>

namespace protarion {
namespace {

// Records what the sound layer asked of the speaker.
class RecordingOutput final : public SoundOutput {
 public:
  explicit RecordingOutput(std::vector<QString>& log) : log_(log) {}
  void Play(const QString& path) override { log_.push_back(QStringLiteral("play ") + path); }
  void Stop() override { log_.push_back(QStringLiteral("stop")); }
  void Beep() override { log_.push_back(QStringLiteral("beep")); }
  void SetQuiet(bool quiet) override { log_.push_back(quiet ? QStringLiteral("quiet") : QStringLiteral("loud")); }

 private:
  std::vector<QString>& log_;
};

// Runs the test from a fresh, empty current folder, with the desktop's data folders empty too, so
// that sounds installed on the machine are not found.
class SoundFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid() && dataHome_.isValid() && dataDirs_.isValid());
    previous_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
    for (auto& [name, saved] : savedData_) saved = qgetenv(name);
    qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
    qputenv("XDG_DATA_DIRS", dataDirs_.path().toUtf8());
  }
  void TearDown() override {
    QDir::setCurrent(previous_);
    for (const auto& [name, saved] : savedData_) {
      if (saved.isNull()) {
        qunsetenv(name);
      } else {
        qputenv(name, saved);
      }
    }
  }

  QString Write(const QString& name, const QByteArray& bytes) {
    QFile file(folder_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return QFileInfo(file).absoluteFilePath();
  }

  QTemporaryDir folder_, dataHome_, dataDirs_;
  QString previous_;
  std::pair<const char*, QByteArray> savedData_[2] = {{"XDG_DATA_HOME", {}}, {"XDG_DATA_DIRS", {}}};
};

TEST_F(SoundFolder, SearchesTheCurrentFolderThenBesideTheProgramThenItsDataFolder) {
  const QString exeDir = QCoreApplication::applicationDirPath();
  EXPECT_EQ(SoundSearchFolders().mid(0, 3),
            QStringList({QDir::currentPath(), exeDir, QDir::cleanPath(exeDir + "/" PROTARION_DATA_FROM_BIN)}));
  EXPECT_EQ(ResolveSoundFile(QStringLiteral("no-such-sound.wav")), QString());
  const QString path = Write(QStringLiteral("H-H.wav"), "RIFF");
  EXPECT_EQ(ResolveSoundFile(QStringLiteral("H-H.wav")), path);
}

// A program started away from its installation finds the sounds in the desktop's data folders,
// after every folder of its own.
TEST_F(SoundFolder, FallsBackToTheDesktopDataFolders) {
  ASSERT_TRUE(QDir(dataDirs_.path()).mkpath(QStringLiteral("protarion")));
  const QString installed = dataDirs_.filePath(QStringLiteral("protarion/He3-He.wav"));
  QFile file(installed);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  const QStringList folders = SoundSearchFolders();
  EXPECT_EQ(folders.mid(3), QStringList({dataHome_.filePath("protarion"), dataDirs_.filePath("protarion")}));
  EXPECT_EQ(ResolveSoundFile(QStringLiteral("He3-He.wav")), installed);
  // A copy in the current folder still comes first.
  const QString local = Write(QStringLiteral("He3-He.wav"), "RIFF");
  EXPECT_EQ(ResolveSoundFile(QStringLiteral("He3-He.wav")), local);
}

TEST_F(SoundFolder, PlaysAFoundFileAndBeepsForAMissingOne) {
  std::vector<QString> log;
  ReactionSounds sounds(std::make_unique<RecordingOutput>(log));
  // A recording hears the same: the file found, the alert where the speaker beeps, the stop.
  FrameSounds cues;
  sounds.SetCueListener([&cues](const SoundCue& cue) { cues.push_back(cue); });
  const QString path = Write(QStringLiteral("He3-He.wav"), "RIFF");
  sounds.Play("He3-He.wav");
  sounds.Play("H-H.wav");
  sounds.StopAll();
  EXPECT_EQ(log, std::vector<QString>({QStringLiteral("play ") + path, QStringLiteral("stop"),
                                       QStringLiteral("beep"), QStringLiteral("stop")}));
  EXPECT_EQ(cues, FrameSounds({{SoundCue::Kind::File, path.toStdString()},
                               {SoundCue::Kind::Alert, {}},
                               {SoundCue::Kind::Stop, {}}}));
}

// Quiet plays the file a quarter as loud and tells a recording so; off plays, beeps and tells
// nothing and cuts off what was playing; loud is as before.
TEST_F(SoundFolder, TheLevelReachesTheSpeakerAndTheRecording) {
  std::vector<QString> log;
  ReactionSounds sounds(std::make_unique<RecordingOutput>(log));
  FrameSounds cues;
  sounds.SetCueListener([&cues](const SoundCue& cue) { cues.push_back(cue); });
  const QString path = Write(QStringLiteral("He3-He.wav"), "RIFF");
  sounds.SetLevel(SoundLevel::Quiet);
  sounds.Play("He3-He.wav");
  sounds.Play("H-H.wav");
  sounds.SetLevel(SoundLevel::Off);
  sounds.Play("He3-He.wav");
  sounds.Play("H-H.wav");
  sounds.SetLevel(SoundLevel::Loud);
  sounds.Play("He3-He.wav");
  EXPECT_EQ(log, std::vector<QString>({QStringLiteral("quiet"), QStringLiteral("play ") + path,
                                       QStringLiteral("stop"), QStringLiteral("beep"), QStringLiteral("loud"),
                                       QStringLiteral("stop"), QStringLiteral("loud"),
                                       QStringLiteral("play ") + path}));
  EXPECT_EQ(cues, FrameSounds({{SoundCue::Kind::File, path.toStdString(), true},
                               {SoundCue::Kind::Alert, {}, true},
                               {SoundCue::Kind::Stop, {}},
                               {SoundCue::Kind::File, path.toStdString(), false}}));
}

// With the sound off no playback stream is ever opened, however many reactions sound; the
// first sound played loud opens it.
TEST_F(SoundFolder, OffOpensNoStream) {
  QFile good(QStringLiteral(PROTARION_SOUND_DIR "/H-H.wav"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  Write(QStringLiteral("H-H.wav"), good.readAll());
  auto output = std::make_unique<StreamSoundOutput>([] {});
  const StreamSoundOutput& player = *output;
  ReactionSounds sounds(std::move(output));
  sounds.SetLevel(SoundLevel::Off);
  for (int i = 0; i < 5; ++i) sounds.Play("H-H.wav");
  EXPECT_EQ(player.Stream(), nullptr);
  sounds.SetLevel(SoundLevel::Loud);
  sounds.Play("H-H.wav");
  EXPECT_NE(player.Stream(), nullptr);
  sounds.StopAll();
}

// Serves events until the condition holds or the time (ms) has passed.
template <typename Condition>
bool ServeUntil(Condition condition, int ms = 2000) {
  QDeadlineTimer deadline(ms);
  while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

// A file that is missing its samples, or no WAV at all, beeps at every play and cuts off the
// sound playing, while a good file beside it plays.
TEST_F(SoundFolder, AnUndecodableFileBeepsAtEveryPlay) {
  int beeps = 0;
  StreamSoundOutput output([&beeps] { ++beeps; });
  QFile good(QStringLiteral(PROTARION_SOUND_DIR "/H-H.wav"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray goodBytes = good.readAll();
  const QString garbage = Write(QStringLiteral("garbage.wav"), QByteArray(4000, 'x'));
  const QString truncated = Write(QStringLiteral("truncated.wav"), goodBytes.left(goodBytes.size() - 1));
  const QString whole = Write(QStringLiteral("whole.wav"), goodBytes);
  for (const QString& path : {garbage, truncated, garbage}) output.Play(path);
  EXPECT_EQ(beeps, 3);
  output.Play(whole);
  EXPECT_EQ(beeps, 3);
}

// Keeps the messages Qt logs while it is installed, from any thread.
class LogRecorder {
 public:
  LogRecorder() {
    std::lock_guard lock(mutex_);
    messages_.clear();
    previous_ = qInstallMessageHandler(&Keep);
  }
  ~LogRecorder() { qInstallMessageHandler(previous_); }
  QStringList Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }

 private:
  static void Keep(QtMsgType, const QMessageLogContext&, const QString& text) {
    std::lock_guard lock(mutex_);
    messages_ << text;
  }
  static inline std::mutex mutex_;
  static inline QStringList messages_;
  QtMessageHandler previous_;
};

// Whatever the machine has (a sound server, a bare device, nothing at all), playing the shipped
// sounds over and over neither blocks, nor beeps, and says at most once that there is no sound
// (Qt's audio layer may add a line of its own when it finds no sound server).
TEST(StreamSoundOutput, PlaysTheShippedSoundsWithoutBlockingBeepingOrFloodingTheLog) {
  int beeps = 0;
  LogRecorder log;
  StreamSoundOutput output([&beeps] { ++beeps; });
  const QString folder = QStringLiteral(PROTARION_SOUND_DIR);
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < 50; ++i) {
    output.Play(folder + (i % 2 ? "/H-H.wav" : "/He3-He.wav"));
    QCoreApplication::processEvents();
  }
  output.Stop();
  EXPECT_LT(clock.elapsed(), 2000);
  ServeUntil([] { return false; }, 500);  // let the sound thread open its stream or give up
  EXPECT_EQ(beeps, 0);
  const QStringList messages = log.Messages();
  EXPECT_LE(messages.filter(QRegularExpression("^protarion:")).size(), 1)
      << messages.join('\n').toStdString();
  EXPECT_LE(messages.size(), 2) << messages.join('\n').toStdString();
}

// A file refused for what its header claims (here a rate of 1 Hz, which would make the sound
// hundreds of megabytes at the stream's rate) beeps as a broken one does, and one line names it
// and the reason, however often it is played.
TEST_F(SoundFolder, ARefusedFileIsNamedOnceWithItsReason) {
  QFile good(QStringLiteral(PROTARION_SOUND_DIR "/H-H.wav"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  QByteArray bytes = good.readAll();
  const char oneHertz[8] = {1, 0, 0, 0, 2, 0, 0, 0};  // sample rate and bytes per second
  bytes.replace(24, 8, oneHertz, 8);
  const QString path = Write(QStringLiteral("H-H.wav"), bytes);
  int beeps = 0;
  LogRecorder log;
  StreamSoundOutput output([&beeps] { ++beeps; });
  for (int i = 0; i < 3; ++i) output.Play(path);
  EXPECT_EQ(beeps, 3);
  const QStringList told = log.Messages().filter(QRegularExpression("^protarion:"));
  ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
  EXPECT_TRUE(told[0].contains(path)) << told[0].toStdString();
  EXPECT_TRUE(told[0].contains(QStringLiteral("sample rate 1 Hz"))) << told[0].toStdString();
}

struct WavHeader {
  quint16 format = 0, channels = 0, bitsPerSample = 0;
  quint32 sampleRate = 0, dataBytes = 0;
};

WavHeader ReadWav(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  const QByteArray bytes = file.readAll();
  WavHeader header;
  if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt " ||
      bytes.mid(36, 4) != "data")
    return header;
  QDataStream in(bytes);
  in.setByteOrder(QDataStream::LittleEndian);
  in.skipRawData(20);
  quint32 byteRate;
  quint16 blockAlign;
  in >> header.format >> header.channels >> header.sampleRate >> byteRate >> blockAlign >>
      header.bitsPerSample;
  in.skipRawData(4);
  in >> header.dataBytes;
  EXPECT_EQ(bytes.size(), 44 + static_cast<qsizetype>(header.dataBytes));
  return header;
}

TEST(ShippedSounds, AreSixteenBitMonoPcmAtTheStreamRateWithALongerChimeThanClick) {
  const WavHeader click = ReadWav(QStringLiteral(PROTARION_SOUND_DIR "/H-H.wav"));
  const WavHeader chime = ReadWav(QStringLiteral(PROTARION_SOUND_DIR "/He3-He.wav"));
  for (const WavHeader& wav : {click, chime}) {
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sampleRate, static_cast<quint32>(SoundStream::SampleRate));
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_GT(wav.dataBytes, 0u);
  }
  EXPECT_GT(chime.dataBytes, 5 * click.dataBytes);
}

}  // namespace
}  // namespace protarion
