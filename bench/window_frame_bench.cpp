// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole frame of the window at 5000 H, as the frame loop makes it: clear the hidden atom
// image, the reaction passes with their stars, motion, every particle drawn, the gauges and
// labels set, the finished image shown, and the serving of messages that paints it (and the
// gauges) onto the window, which is 1280 x 1000. The reaction pauses do not wait, but serve the
// messages once, as the window's pauses do at least. Averaged over the first 30 frames of a run,
// when the pair search has the most to do; the "frame" counter is the time of one frame, against
// 6.9 ms for a 144 Hz screen.
// The offscreen platform leaves out what reaching an X server costs; to include it (one line)
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb
//     build/bench/protarion-bench --benchmark_filter=WindowFrame
// With assistive technology listening: on an X display, under the private accessibility bus of
// tests/window/with_accessibility_bus.sh, e.g. (one line)
//   xvfb-run -a tests/window/with_accessibility_bus.sh env QT_QPA_PLATFORM=xcb
//     build/bench/protarion-bench --benchmark_filter=WindowFrame
// The "listening" counter is 1 when Qt's accessibility bridge was switched on.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>

#include "form_main.h"
#include "frame_drawing.h"
#include "image_control.h"
#include "particle_store.h"
#include "reaction_sounds.h"
#include "run.h"
#include "run_state.h"
#include "window_effects.h"

namespace {

using namespace protarion;

constexpr int kFrames = 30;

class Silence final : public SoundOutput {
 public:
  void Play(const QString&) override {}
  void Stop() override {}
  void Beep() override {}
  void SetQuiet(bool) override {}
};

// A clock that jumps to every deadline at once, serving the messages once on the way, as the
// window does at least once in every reaction pause.
class NoWait final : public MessageWait {
 public:
  Instant Now() const override { return now_; }
  void ServeMessagesUntil(Instant deadline) override {
    ServeMessages();
    now_ = std::max(now_, deadline);
  }

 private:
  Instant now_;
};

// Under the accessibility bus the bridge switches on once it has found the bus.
bool WaitForAssistiveTechnology() {
  if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) return QAccessible::isActive();
  const QDeadlineTimer deadline(10000);
  while (!QAccessible::isActive() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return QAccessible::isActive();
}

void BM_WindowFrame(benchmark::State& state) {
  const bool listening = WaitForAssistiveTechnology();
  TForm_Main form;
  form.resize(1280, 1000);
  form.show();
  QCoreApplication::processEvents();
  ReactionSounds sounds(std::make_unique<Silence>());
  NoWait noWait;
  WindowEffects effects(sounds, noWait);
  for (ImageControl* image : AtomImages) SetUpFrameCanvas(image->GetCanvas());
  // The world the window's layout gave; ResetSimulation empties it, and a run seeded into an
  // empty world piles every particle into the corner.
  const int32_t width = WorldWidth, height = WorldHeight;
  for (auto _ : state) {
    state.PauseTiming();
    ResetSimulation();
    WorldWidth = width;
    WorldHeight = height;
    SeedRun(5000);
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      MakeWindowFrame(form, effects);
      ServeMessages();
    }
  }
  state.counters["listening"] = listening ? 1 : 0;
  state.counters["frame"] = benchmark::Counter(
      kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond);

}  // namespace
