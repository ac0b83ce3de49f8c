// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a run's reaction sounds into a real sound server: with_sound_server.sh starts PulseAudio
// with a null sink at the sounds' own format, so the sink's monitor hands back what was played
// sample for sample. The run is the display's own frame loop with the window's effects; only the
// window itself is a stand-in.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>
#include <csignal>
#include <iostream>
#include <map>
#include <memory>

#include "history.h"
#include "image_control.h"
#include "particle_store.h"
#include "random_source.h"
#include "reaction_sounds.h"
#include "run.h"
#include "run_host.h"
#include "run_state.h"
#include "wav_file.h"

namespace protarion {
namespace {

constexpr int RunMs = 8000, TailMs = 1500;

class Host final : public RunHost {
 public:
  void FocusExitButton() override {}
  void EnableGraphButton() override {}
  int32_t SliderPosition() const override { return 3000; }
  void SetGaugeMaxima(int32_t) override {}
  void StartSamplingTimer() override {}
  void ShowCounts(int32_t, int32_t, int32_t, int32_t) override { onFrame(); }
  bool AtomViewSelected() const override { return true; }
  double RefreshRate() const override { return 60; }  // paced as on a common screen
  std::function<void()> onFrame;
};

// Passes every sound on to the player and counts the plays by file name.
class CountingOutput final : public SoundOutput {
 public:
  explicit CountingOutput(StreamSoundOutput& player) : player_(player) {}
  void Play(const QString& path) override {
    ++plays[path.section('/', -1)];
    player_.Play(path);
  }
  void Stop() override { player_.Stop(); }
  void Beep() override { ++plays[QStringLiteral("beep")]; }
  void SetQuiet(bool) override {}
  std::map<QString, int> plays;

 private:
  StreamSoundOutput& player_;
};

std::vector<int16_t> ShippedSound(const char* name) {
  QFile file(QStringLiteral(PROTARION_SOUND_DIR "/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const auto sound =
      DecodeWav({reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())})
          .sound;
  EXPECT_TRUE(sound.has_value()) << name;
  return sound ? sound->samples : std::vector<int16_t>{};
}

// Where the recording holds the first `length` samples of the sound.
std::vector<size_t> Occurrences(const std::vector<int16_t>& recording, const std::vector<int16_t>& sound,
                                size_t length) {
  std::vector<size_t> at;
  if (sound.size() < length || recording.size() < length) return at;
  for (size_t i = 0; i + length <= recording.size(); ++i)
    if (std::equal(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(length), recording.begin() + i))
      at.push_back(i);
  return at;
}

QStringList Lines(const QByteArray& text) { return QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts); }

QByteArray Pactl(const QStringList& arguments) {
  QProcess pactl;
  pactl.start(QStringLiteral("pactl"), arguments);
  EXPECT_TRUE(pactl.waitForFinished(5000));
  return pactl.readAllStandardOutput();
}

TEST(SoundServer, ARunsReactionsAllSoundThroughOneStream) {
  const QByteArray sink = qgetenv("PROTARION_TEST_SINK");
  ASSERT_FALSE(sink.isEmpty()) << "run through with_sound_server.sh";

  QProcess events, recorder;
  events.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")});
  recorder.start(
      QStringLiteral("parec"),
      {"--device=" + sink + ".monitor", QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
       QStringLiteral("--rate=22050"), QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
  ASSERT_TRUE(events.waitForStarted() && recorder.waitForStarted());
  // The run starts once the recording has begun.
  QDeadlineTimer connecting(10000);
  while (recorder.bytesAvailable() == 0 && !connecting.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

  // Named as the program names itself; this is the process's first stream, so the mixer's
  // names come from here.
  QCoreApplication::setApplicationName(QStringLiteral("Protarion"));
  QGuiApplication::setDesktopFileName(QStringLiteral(PROTARION_APP_ID));
  // The window's lookup finds the sounds in the current folder.
  ASSERT_TRUE(QDir::setCurrent(QStringLiteral(PROTARION_SOUND_DIR)));
  StreamSoundOutput player;
  auto counting = std::make_unique<CountingOutput>(player);
  CountingOutput& counts = *counting;
  WindowSounds().SetOutput(std::move(counting));

  ResetSimulation();
  WorldWidth = 760;
  WorldHeight = 640;
  QWidget window;
  window.resize(WorldWidth, WorldHeight);
  for (ImageControl*& image : AtomImages) image = new ImageControl(WorldWidth, WorldHeight, &window);
  DrawImageIndex = 0;
  Paused = false;
  Host host;
  QElapsedTimer clock;
  clock.start();
  QByteArray streamsMidRun, streamMidRun;
  host.onFrame = [&] {
    if (streamsMidRun.isEmpty() && clock.elapsed() > RunMs / 2) {
      streamsMidRun = Pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
      streamMidRun = Pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
    }
    if (clock.elapsed() > RunMs) StopRequested = true;
  };
  StartRun(host);
  QDeadlineTimer tail(TailMs);  // the last sounds still on their way
  while (!tail.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  recorder.terminate();
  events.terminate();
  ASSERT_TRUE(recorder.waitForFinished(5000) && events.waitForFinished(5000));
  AtomImages = {nullptr, nullptr};

  const QByteArray raw = recorder.readAllStandardOutput();
  std::vector<int16_t> recording(static_cast<size_t>(raw.size()) / 2);
  std::memcpy(recording.data(), raw.constData(), recording.size() * 2);

  // The server saw one playback stream for the whole run, never closed in between.
  const QStringList newStreams = Lines(events.readAllStandardOutput()).filter("'new' on sink-input");
  EXPECT_EQ(newStreams.size(), 1) << newStreams.join('\n').toStdString();
  EXPECT_EQ(Lines(streamsMidRun).size(), 1) << streamsMidRun.toStdString();
  // The mixer shows the stream under the program's name and icon.
  EXPECT_TRUE(streamMidRun.contains("application.name = \"Protarion\"")) << streamMidRun.toStdString();
  EXPECT_TRUE(streamMidRun.contains("application.icon_name = \"" PROTARION_APP_ID "\""))
      << streamMidRun.toStdString();
  EXPECT_EQ(counts.plays[QStringLiteral("beep")], 0);

  // Both sounds arrive, found by their opening samples wherever the server put them in time.
  constexpr size_t Opening = 100;
  const auto clicks = Occurrences(recording, ShippedSound("H-H.wav"), Opening);
  const auto chimes = Occurrences(recording, ShippedSound("He3-He.wav"), Opening);
  const int clickPlays = counts.plays[QStringLiteral("H-H.wav")];
  const int chimePlays = counts.plays[QStringLiteral("He3-He.wav")];
  ASSERT_GT(clickPlays, 20);
  ASSERT_FALSE(clicks.empty());
  if (chimePlays > 0) {
    EXPECT_FALSE(chimes.empty());
  }

  // ... and keep arriving until the run ends: every quarter between the first click and the end
  // of the run holds clicks (a run that fell silent after its first moments fails here).
  const size_t first = clicks.front();
  const size_t end = recording.size() - static_cast<size_t>(SoundStream::SampleRate) * TailMs / 1000;
  ASSERT_GT(end, first);
  for (int quarter = 0; quarter < 4; ++quarter) {
    const size_t from = first + (end - first) * quarter / 4, to = first + (end - first) * (quarter + 1) / 4;
    EXPECT_TRUE(std::any_of(clicks.begin(), clicks.end(), [&](size_t at) { return at >= from && at < to; }))
        << "no click in quarter " << quarter + 1;
  }

  const SoundStream::StartDelays delays = player.Stream()->Delays();
  WindowSounds().SetOutput(std::make_unique<StreamSoundOutput>());  // the counter refers to player
  std::cout << "H-H played " << clickPlays << ", heard " << clicks.size() << "; He3-He played " << chimePlays
            << ", heard " << chimes.size() << "; recorded " << recording.size() / 22050.0 << " s\n"
            << "play to first non-zero sample read: " << delays.count << " sounds, mean "
            << (delays.count ? delays.total.count() / delays.count : 0) << " us, longest "
            << delays.longest.count() << " us, " << delays.overLimit << " over " << SoundStream::BufferMs
            << " ms; buffer granted " << player.Stream()->GrantedBufferBytes() << " bytes\n";
}

// Run only as the child of the tests below: plays through the window's sounds, whose stream
// belongs to the application, and leaves the stream open for the application's end.
TEST(SoundServer, ChildPlaysAndLeavesTheStreamOpen) {
  if (qEnvironmentVariableIsEmpty("PROTARION_SOUND_CHILD"))
    GTEST_SKIP() << "run by AProgramEndsCleanlyWithItsStreamOpen";
  ASSERT_TRUE(QDir::setCurrent(QStringLiteral(PROTARION_SOUND_DIR)));
  WindowSounds().Play("He3-He.wav");
  QDeadlineTimer playing(500);
  while (!playing.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Starts this program as the child above.
void StartChild(QProcess& child) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PROTARION_SOUND_CHILD"), QStringLiteral("1"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=SoundServer.ChildPlaysAndLeavesTheStreamOpen")});
}

// The stream is closed on its own thread when the application goes, without Qt's complaints about
// objects of one thread being torn down from another.
TEST(SoundServer, AProgramEndsCleanlyWithItsStreamOpen) {
  QProcess child;
  StartChild(child);
  ASSERT_TRUE(child.waitForFinished(20000));
  const QString errors = QString::fromUtf8(child.readAllStandardError());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0);
  EXPECT_FALSE(errors.contains(QStringLiteral("thread"))) << errors.toStdString();
}

// A server that stops answering leaves the stream's thread waiting for a stream that never becomes
// ready; the program still ends, soon after the bounded wait for that thread.
TEST(SoundServer, AProgramEndsWhenTheServerNeverReadiesItsStream) {
  const pid_t server = qEnvironmentVariableIntValue("PROTARION_TEST_SERVER_PID");
  ASSERT_GT(server, 0) << "run through with_sound_server.sh";
  QProcess child;
  ASSERT_EQ(kill(server, SIGSTOP), 0);
  StartChild(child);
  const bool ended = child.waitForFinished(15000);
  kill(server, SIGCONT);
  if (!ended) {
    child.kill();
    child.waitForFinished();
  }
  const QString errors = QString::fromUtf8(child.readAllStandardError());
  ASSERT_TRUE(ended) << errors.toStdString();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << errors.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << errors.toStdString();
}

}  // namespace
}  // namespace protarion
