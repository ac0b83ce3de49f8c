// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "frame_drawing.h"
#include "frame_pacing.h"
#include "glyph_sprites.h"
#include "history.h"
#include "image_control.h"
#include "pixels.h"
#include "random_source.h"
#include "reaction_sounds.h"
#include "run_state.h"
#include "scripted_wait.h"
#include "simulation_test_support.h"
#include "frame.h"

namespace protarion {
namespace {

using testing::PixelDifference;

// What the frame loop showed of one frame, taken when it set the counts (before presenting).
struct FrameRecord {
  int drawnOn;
  bool visible0, visible1;
  std::array<int32_t, 4> counts;
};

// A window stand-in: plain fields, and a hook that runs at every frame's counts.
class TestHost final : public RunHost {
 public:
  void FocusExitButton() override { ++focusCalls; }
  void EnableGraphButton() override { graphEnabled = true; }
  int32_t SliderPosition() const override { return slider; }
  void SetGaugeMaxima(int32_t maximum) override { gaugeMaximum = maximum; }
  void StartSamplingTimer() override {
    ++timerStarts;
    sampling.setInterval(samplingMs);
    if (!sampling.isActive()) sampling.start();
  }
  void ShowCounts(int32_t h, int32_t d, int32_t he3, int32_t he4) override {
    frames.push_back(
        {DrawImageIndex, !AtomImages[0]->isHidden(), !AtomImages[1]->isHidden(), {h, d, he3, he4}});
    if (onFrame) onFrame(static_cast<int>(frames.size()));
  }
  bool AtomViewSelected() const override { return atomView; }
  double RefreshRate() const override { return refreshRate; }
  void RunStateChanged() override { canStep.push_back(CanStepFrame()); }

  int focusCalls = 0;
  bool graphEnabled = false;
  int32_t slider = 500;
  int32_t gaugeMaximum = 0;
  int timerStarts = 0;
  bool atomView = true;
  double refreshRate = 60;
  std::vector<bool> canStep;  // CanStepFrame() at every change of the run state
  std::vector<FrameRecord> frames;
  std::function<void(int)> onFrame;  // frame number from 1
  int samplingMs = 1000;
  QTimer sampling;
};

class SoundRecorder final : public SoundOutput {
 public:
  explicit SoundRecorder(std::vector<QString>& log) : log_(log) {}
  void Play(const QString& path) override { log_.push_back(path.section('/', -1)); }
  void Stop() override { log_.push_back(QStringLiteral("stop")); }
  void Beep() override { log_.push_back(QStringLiteral("beep")); }
  void SetQuiet(bool) override {}

 private:
  std::vector<QString>& log_;
};

constexpr int World = 202;

// Two atom images as the window creates them, a world of 202 x 152 and quiet sounds.
class FrameLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSimulation();
    ResetHistory();
    WorldWidth = World;
    WorldHeight = 152;
    window_ = std::make_unique<QWidget>();
    window_->resize(WorldWidth, WorldHeight);
    for (ImageControl*& image : AtomImages) {
      image = new ImageControl(WorldWidth - 2, WorldHeight - 2, window_.get());
      image->resize(WorldWidth - 2, WorldHeight - 2);
      image->GetCanvas().SetBrushColor(Qt::black);
      image->GetCanvas().FillRect(0, 0, 760, 640);
    }
    window_->show();
    DrawImageIndex = 0;
    Paused = false;
    StopRequested = true;
    // The sounds are found in the current folder; the recorder only notes their names.
    ASSERT_TRUE(soundFolder_.isValid());
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(soundFolder_.path());
    for (const char* name : {"H-H.wav", "He3-He.wav"}) {
      QFile file(name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    WindowSounds().SetOutput(std::make_unique<SoundRecorder>(sounds));
    Pacing = {};
    host.onFrame = [this](int frame) {
      if (frame >= stopAtFrame) StopRequested = true;
    };
  }
  void TearDown() override {
    QDir::setCurrent(previousFolder_);
    AtomImages = {nullptr, nullptr};
    window_.reset();
    Paused = false;
    Pacing = {};
  }

  // Two He3 close enough to merge in the first frame, nothing else: a reaction with its sound,
  // both pauses and its star, which is large enough to reach into the image from up here.
  static void HeliumPairOnly() {
    He3.Count = 2;
    He3.X[1] = -100, He3.Y[1] = -150, He3.VX[1] = 1, He3.VY[1] = 1;
    He3.X[2] = -90, He3.Y[2] = -140, He3.VX[2] = -1, He3.VY[2] = 1;
  }

  const QImage& Bitmap(int index) { return AtomImages[index]->GetCanvas().Bitmap(); }

  TestHost host;
  int stopAtFrame = 1;
  std::vector<QString> sounds;

 private:
  std::unique_ptr<QWidget> window_;
  QTemporaryDir soundFolder_;
  QString previousFolder_;
};

TEST_F(FrameLoop, StartSeedsFromTheSliderAndPreparesTheWindow) {
  host.slider = 3000;
  HistoryCount = 5;
  host.onFrame = [this](int) {
    StopRequested = true;
    EXPECT_EQ(HistoryCount, 0);
    EXPECT_EQ(host.gaugeMaximum, 3000);
  };
  StartRun(host);
  EXPECT_EQ(host.focusCalls, 1);
  EXPECT_TRUE(host.graphEnabled);
  EXPECT_EQ(host.timerStarts, 1);
  ASSERT_EQ(host.frames.size(), 1u);  // StopRequested was cleared by the start
  EXPECT_EQ(host.frames[0].counts, (std::array<int32_t, 4>{H.Count, D.Count, He3.Count, He4.Count}));
}

TEST_F(FrameLoop, FirstFrameIsDrawnHiddenOnImageZeroThenShownOverImageOne) {
  host.slider = 1000;
  StartRun(host);
  ASSERT_EQ(host.frames.size(), 1u);
  EXPECT_EQ(host.frames[0].drawnOn, 0);
  EXPECT_FALSE(host.frames[0].visible0);
  EXPECT_FALSE(AtomImages[0]->isHidden());
  EXPECT_TRUE(AtomImages[1]->isHidden());
  EXPECT_EQ(DrawImageIndex, 1);

  // The same frame drawn off screen from the same seeding: clear, reactions, motion, pictograms.
  ResetSimulation();
  WorldWidth = World;
  WorldHeight = 152;
  SeedRun(1000);
  Canvas expected(World - 2, 150);
  SetUpFrameCanvas(expected);
  CanvasEffects stars(expected);
  MakeFrame(expected, stars, DrawSpecies);
  EXPECT_EQ(PixelDifference(Bitmap(0), expected.Bitmap()), QString());
}

TEST_F(FrameLoop, ImagesTakeTurnsAndTheChartViewHidesBoth) {
  host.atomView = false;
  stopAtFrame = 5;
  host.onFrame = [this](int frame) {
    if (frame == 2) host.atomView = true;
    if (frame == 4) host.atomView = false;
    if (frame == stopAtFrame) StopRequested = true;
  };
  StartRun(host);
  ASSERT_EQ(host.frames.size(), 5u);
  // Frame k is drawn on image (k-1) % 2; what each frame sees is what the one before presented.
  const std::vector<FrameRecord> expected{
      {0, false, true, {}},   // image 1 still shows the black start picture
      {1, false, false, {}},  // frame 1 presented in the chart view: both hidden
      {0, false, true, {}},   // frame 2 (image 1) presented in the atom view
      {1, true, false, {}},   // frame 3 (image 0) likewise
      {0, false, false, {}},  // frame 4 presented in the chart view again
  };
  for (size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(host.frames[k].drawnOn, expected[k].drawnOn);
    EXPECT_EQ(host.frames[k].visible0, expected[k].visible0);
    EXPECT_EQ(host.frames[k].visible1, expected[k].visible1);
  }
  // Frame 5 was presented in the chart view too.
  EXPECT_TRUE(AtomImages[0]->isHidden());
  EXPECT_TRUE(AtomImages[1]->isHidden());
}

// CPU time of this process, user and system, in milliseconds.
double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

TEST_F(FrameLoop, StartWhilePausedSeedsButDrawsNothingUntilContinued) {
  Paused = true;
  host.slider = 2000;
  host.samplingMs = 40;
  int samples = 0;
  QObject::connect(&host.sampling, &QTimer::timeout, [&samples] {
    RecordSample();
    ++samples;
  });
  uint32_t seededRandom = 0;
  double pausedCpu = 0;
  QTimer::singleShot(0, [&] {
    seededRandom = RandomSeed;
    pausedCpu = CpuMs();
  });
  // The pause button, as a message the sleeping loop must wake for.
  QTimer::singleShot(400, [&] {
    pausedCpu = CpuMs() - pausedCpu;
    EXPECT_TRUE(host.frames.empty());
    EXPECT_EQ(RandomSeed, seededRandom);  // no frame, no draw from the random source
    EXPECT_EQ(host.gaugeMaximum, 2000);
    EXPECT_GE(samples, 5);  // the sampling timer kept ticking
    EXPECT_EQ(HistoryH[HistoryCount], 2000);
    Paused = false;
  });
  stopAtFrame = 2;
  StartRun(host);
  EXPECT_EQ(host.frames.size(), 2u);
  // A loop that waited for messages used a small part of the 400 ms; spinning would use it all.
  EXPECT_LT(pausedCpu, 200);
}

TEST_F(FrameLoop, AStopWhilePausedEndsTheLoopWithoutAFrame) {
  Paused = true;
  QTimer::singleShot(50, [] { StopRequested = true; });
  StartRun(host);
  EXPECT_TRUE(host.frames.empty());
}

TEST_F(FrameLoop, AStopRequestedBetweenFramesEndsTheRunAfterThatFrame) {
  stopAtFrame = 3;
  StartRun(host);
  EXPECT_EQ(host.frames.size(), 3u);
  EXPECT_FALSE(AtomImages[0]->isHidden());  // the last frame stays in view
  EXPECT_TRUE(AtomImages[1]->isHidden());
}

// The exit paths set StopRequested from a message; one served inside a reaction's pause lets the
// frame finish and be presented before the loop ends.
TEST_F(FrameLoop, AStopInsideAReactionsPauseFinishesAndPresentsThatFrame) {
  HeliumPairOnly();
  stopAtFrame = 1000;
  QTimer::singleShot(0, [] { StopRequested = true; });
  RunSimulation(host);
  ASSERT_EQ(host.frames.size(), 1u);
  EXPECT_EQ(host.frames[0].counts, (std::array<int32_t, 4>{2, 0, 0, 1}));
  EXPECT_EQ(sounds, std::vector<QString>({"He3-He.wav", "stop"}));
  EXPECT_FALSE(AtomImages[0]->isHidden());
  // The star is on the presented frame, beneath the particles.
  EXPECT_FALSE(testing::BoundingBox(Bitmap(0), testing::IsColour(qRgb(255, 255, 0))).isNull());
}

TEST_F(FrameLoop, AStartInsideAReactionsPauseNestsARunThatOneStopEnds) {
  HeliumPairOnly();
  stopAtFrame = 1000;
  host.slider = 500;  // seeds 25 He4 and no He3
  int nestedFrames = 0;
  QTimer::singleShot(0, [&] {
    host.onFrame = [&](int) {
      if (++nestedFrames == 2) StopRequested = true;
    };
    StartRun(host);
    host.onFrame = nullptr;
  });
  RunSimulation(host);
  // Two frames of the nested run, then the outer frame finished on the new tables.
  ASSERT_EQ(host.frames.size(), 3u);
  EXPECT_EQ(He4.Count, 25);  // the interrupted merger added nothing to the new run
  EXPECT_EQ(He3.Count, 0);
  EXPECT_EQ(host.frames[2].counts, (std::array<int32_t, 4>{H.Count, D.Count, He3.Count, He4.Count}));
  for (Species s : AllSpecies) {
    EXPECT_GE(Table(s).Count, 0);
    EXPECT_LE(Table(s).Count, TableCapacity);
  }
  // The outer frame's picture holds its own particles and nothing left over from the nested run.
  const int shown = AtomImages[0]->isHidden() ? 1 : 0;
  ASSERT_FALSE(AtomImages[shown]->isHidden());
  Canvas expected(Bitmap(shown).width(), Bitmap(shown).height());
  ClearFrame(expected);
  for (Species s : AllSpecies) {
    for (int32_t k = 1; k <= Table(s).Count; ++k) DrawSpecies(expected, s, Table(s).X[k], Table(s).Y[k]);
  }
  EXPECT_EQ(Bitmap(shown), expected.Bitmap());
}

TEST_F(FrameLoop, AStartBetweenFramesNestsARunAndOneStopEndsBoth) {
  host.slider = 500;
  host.onFrame = [this](int frame) {
    // After the second frame, a start waits among the messages the loop serves next.
    if (frame == 2) QTimer::singleShot(0, [this] { StartRun(host); });
    if (frame == 5) StopRequested = true;
  };
  StartRun(host);
  EXPECT_EQ(host.frames.size(), 5u);  // two outer frames, three nested, none after the stop
  EXPECT_EQ(host.focusCalls, 2);
}

// The loop on a scripted clock: when each frame is finished, in milliseconds from the start,
// for a pacing and what happens meanwhile. Empty tables make frames that take no time; the
// merging He3 pair adds its two 20 ms pauses to the first frame.
TEST_F(FrameLoop, FramesArePacedToTheRateAndServeMessagesWhileWaiting) {
  struct Case {
    const char* what;
    FramePacing pacing;
    double refresh;
    std::function<void(testing::ScriptedWait&)> script;
    std::vector<double> finished;
  };
  const auto slowHandlerAt = [](double at, double takes) {
    return [at, takes](testing::ScriptedWait& wait) {
      wait.At(testing::Ms(at), [&wait, takes] { wait.Spend(testing::Ms(takes)); });
    };
  };
  const Case cases[] = {
      {"one frame per refresh", {}, 100, {}, {0, 10, 20, 30}},
      {"the screen reports no rate: 60 Hz", {}, 0, {}, {0, 50.0 / 3, 100.0 / 3, 50}},
      {"a chosen rate holds over the screen's", {.rate = 50}, 144, {}, {0, 20, 40, 60}},
      {"no pacing: frames follow at once", {.speed = Speed::Maximum}, 60, {}, {0, 0, 0, 0}},
      {"a quarter of the speed: four refreshes apart", {.speed = Speed::Quarter}, 100, {}, {0, 40, 80, 120}},
      {"four times the speed: four frames a refresh", {.speed = Speed::Quadruple}, 100, {}, {0, 2.5, 5, 7.5}},
      {"a long handler in the wait: the next frame at once, then the step",
       {.rate = 50},
       60,
       slowHandlerAt(25, 30),
       {0, 20, 55, 75}},
      {"a faster speed chosen in the wait takes effect at once",
       {.speed = Speed::Quarter},
       100,
       [](testing::ScriptedWait& wait) { wait.At(testing::Ms(5), [] { Pacing.speed = Speed::Quadruple; }); },
       {0, 5, 7.5, 10}},
      {"a short handler in the wait keeps the step", {.rate = 50}, 60, slowHandlerAt(25, 5), {0, 20, 40, 60}},
      {"reaction pauses longer than the interval: no catching up",
       {.rate = 50},
       60,
       [](testing::ScriptedWait&) { HeliumPairOnly(); },
       {40, 40, 60, 80}},
      {"paused and continued: the first frame at once, then the step",
       {.rate = 50},
       60,
       [](testing::ScriptedWait& wait) {
         wait.At(testing::Ms(30), [] { Paused = true; });
         wait.At(testing::Ms(105), [] { Paused = false; });
       },
       {0, 20, 105, 125}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSimulation();
    Pacing = c.pacing;
    host.refreshRate = c.refresh;
    host.frames.clear();
    testing::ScriptedWait wait;
    wait.StopAll = [] { StopRequested = true; };
    if (c.script) c.script(wait);
    std::vector<double> finished;
    host.onFrame = [&](int frame) {
      finished.push_back(wait.Elapsed());
      if (frame == static_cast<int>(c.finished.size())) StopRequested = true;
    };
    StopRequested = false;
    RunSimulation(host, wait);
    ASSERT_EQ(finished.size(), c.finished.size());
    for (size_t k = 0; k < finished.size(); ++k)
      EXPECT_NEAR(finished[k], c.finished[k], 1e-3) << "frame " << k + 1;
  }
}

// Clicks, the slider and the timer are served when they come, not when the next frame is due.
TEST_F(FrameLoop, AMessageInTheWaitIsServedWhenItComesAndAStopEndsTheWait) {
  Pacing = {.rate = 1};
  testing::ScriptedWait wait;
  double servedAt = -1;
  wait.At(testing::Ms(5), [&] { servedAt = wait.Elapsed(); });
  wait.At(testing::Ms(300), [] { StopRequested = true; });
  StopRequested = false;
  stopAtFrame = 1000;
  RunSimulation(host, wait);
  EXPECT_EQ(servedAt, 5);
  EXPECT_EQ(wait.Elapsed(), 300);  // not the 1000 ms of the next frame's due time
  EXPECT_EQ(host.frames.size(), 1u);
}

// The particle tables and the generator, to make the same frame twice.
struct SavedTables {
  std::array<ParticleTable, 4> tables{H, D, He3, He4};
  uint32_t seed = RandomSeed;
  void Restore() const {
    H = tables[0], D = tables[1], He3 = tables[2], He4 = tables[3];
    RandomSeed = seed;
  }
};

// A paused run, stepped twice: each step is exactly the frame the loop would make next, drawn,
// counted and presented, and the run stays paused.
TEST_F(FrameLoop, ASingleFrameWhilePausedIsTheNextFrameOfTheRun) {
  Paused = true;
  stopAtFrame = 1000;
  host.slider = 1000;
  testing::ScriptedWait wait;
  wait.StopAll = [] { StopRequested = true; };
  for (double at : {100, 200}) {  // apart more than a frame's reaction pauses
    wait.At(testing::Ms(at), [&, at] {  // runs once the loop is over: at copied
      SCOPED_TRACE(at);
      const SavedTables before;
      const uint64_t made = FramesMade;
      const size_t frames = host.frames.size();
      const uint8_t drawOn = DrawImageIndex;
      ASSERT_TRUE(CanStepFrame());
      StepFrame(host, wait);
      EXPECT_EQ(FramesMade, made + 1);
      ASSERT_EQ(host.frames.size(), frames + 1);
      EXPECT_EQ(host.frames.back().counts, (std::array<int32_t, 4>{H.Count, D.Count, He3.Count, He4.Count}));
      EXPECT_TRUE(Paused);
      // Presented as the loop presents: the image drawn on is shown, the other hidden and next.
      EXPECT_FALSE(AtomImages[drawOn]->isHidden());
      EXPECT_TRUE(AtomImages[1 - drawOn]->isHidden());
      EXPECT_EQ(DrawImageIndex, 1 - drawOn);

      const SavedTables after;
      const testing::Snapshot stepped = testing::TakeSnapshot();
      before.Restore();
      SilentEffects silent;
      SimulateFrame(silent);
      EXPECT_EQ(testing::TakeSnapshot(), stepped);
      before.Restore();
      Canvas expected(Bitmap(drawOn).width(), Bitmap(drawOn).height());
      SetUpFrameCanvas(expected);
      CanvasEffects stars(expected);
      MakeFrame(expected, stars, DrawSpecies);
      EXPECT_EQ(PixelDifference(Bitmap(drawOn), expected.Bitmap()), QString());
      after.Restore();
    });
  }
  wait.At(testing::Ms(300), [] { StopRequested = true; });
  StartRun(host, wait);
  EXPECT_EQ(host.frames.size(), 2u);
  // The step was offered while paused in the loop, and withdrawn during each step and at the end.
  EXPECT_EQ(host.canStep, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(FrameLoop, ASingleFrameDoesNothingWithoutAPausedRun) {
  struct Case {
    const char* what;
    bool paused;
    bool inRun;
  };
  for (const Case& c : {Case{"no run, paused", true, false}, Case{"no run", false, false},
                        Case{"a running run", false, true}}) {
    SCOPED_TRACE(c.what);
    ResetSimulation();
    SeedRun(500);
    Paused = c.paused;
    host.frames.clear();
    const testing::Snapshot before = testing::TakeSnapshot();
    const uint64_t made = FramesMade;
    const auto step = [&] {
      EXPECT_FALSE(CanStepFrame());
      const uint64_t inLoop = FramesMade;
      StepFrame(host);
      EXPECT_EQ(FramesMade, inLoop);
    };
    if (c.inRun) {
      host.onFrame = [&](int frame) {
        if (frame == 1) QTimer::singleShot(0, step);
        if (frame == 2) StopRequested = true;
      };
      StopRequested = false;
      RunSimulation(host);
      EXPECT_EQ(host.frames.size(), 2u);  // the loop's own frames only
    } else {
      step();
      EXPECT_EQ(testing::TakeSnapshot(), before);
      EXPECT_EQ(FramesMade, made);
      EXPECT_TRUE(host.frames.empty());
    }
  }
}

}  // namespace
}  // namespace protarion
