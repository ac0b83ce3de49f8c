// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include "frame_drawing.h"
#include "frame_pacing.h"
#include "glyph_sprites.h"
#include "history.h"
#include "image_control.h"
#include "particle_store.h"
#include "reactions.h"
#include "run_state.h"
#include "window_effects.h"

namespace protarion {
namespace {

int RunningLoops = 0;  // nested starts count each
bool Stepping = false;

// Shows the finished image and hides the other in the atom view; hides both in the chart view,
// so that the chart beneath them is seen. The next frame is drawn on the image hidden last.
void Present(RunHost& host) {
  if (host.AtomViewSelected())
    AtomImages[DrawImageIndex]->show();
  else
    AtomImages[DrawImageIndex]->hide();
  host.FramePresented(AtomImages[DrawImageIndex]->GetCanvas().Bitmap());
  DrawImageIndex = static_cast<uint8_t>(1 - DrawImageIndex);
  AtomImages[DrawImageIndex]->hide();
  host.AtomImagesSwitched();
}

FrameInterval CurrentInterval(const RunHost& host) { return IntervalOf(Pacing, host.RefreshRate()); }

// Serves the messages at least once, then goes on serving them, asleep while there are none,
// until the next frame is due; the due time follows a change of the rate made meanwhile. A stop
// or a pause ends the wait at once.
void ServeUntilNextFrame(const FrameSchedule& schedule, const RunHost& host, MessageWait& wait) {
  do {
    wait.ServeMessagesUntil(schedule.NextDue(CurrentInterval(host)));
  } while (!StopRequested && !Paused && wait.Now() < schedule.NextDue(CurrentInterval(host)));
}

}  // namespace

void MakeWindowFrame(RunHost& host, ReactionEffects& effects) {
  ImageControl* image = AtomImages[DrawImageIndex];
  image->hide();
  ClearFrame(image->GetCanvas());
  const uint64_t seeding = SeedGeneration;
  ReactHH(effects);
  ReactDH(effects);
  ReactHe3He3(effects);
  // A start handled inside a reaction's pause re-seeds and makes frames of its own on both images.
  // The particles then go onto the image that is hidden now, cleared first so that nothing of the
  // nested run's frames shows through.
  if (SeedGeneration != seeding) ClearFrame(AtomImages[DrawImageIndex]->GetCanvas());
  MoveAndDrawAll(AtomImages[DrawImageIndex]->GetCanvas(), DrawSpecies);
  host.ShowCounts(H.Count, D.Count, He3.Count, He4.Count);
  Present(host);
  ++FramesMade;
}

bool CanStepFrame() { return RunningLoops > 0 && Paused && !Stepping; }

bool RunInProgress() { return RunningLoops > 0; }

void StepFrame(RunHost& host, MessageWait& wait) {
  if (!CanStepFrame()) return;
  Stepping = true;
  host.RunStateChanged();
  WindowEffects effects(WindowSounds(), wait);
  MakeWindowFrame(host, effects);
  Stepping = false;
  host.RunStateChanged();
}

void StartRun(RunHost& host, MessageWait& wait) {
  host.FocusExitButton();
  host.EnableGraphButton();
  StopRequested = false;
  const int32_t n = host.SliderPosition();
  SeedCounts(n);
  host.SetGaugeMaxima(n);
  FillSeededTables();
  ResetHistory();
  host.StartSamplingTimer();
  RunSimulation(host, wait);
}

void RunSimulation(RunHost& host, MessageWait& wait) {
  for (ImageControl* image : AtomImages) SetUpFrameCanvas(image->GetCanvas());
  WindowEffects effects(WindowSounds(), wait);
  FrameSchedule schedule;
  ++RunningLoops;
  host.RunStateChanged();
  for (;;) {
    if (Paused) {
      // Nothing to draw: sleep until a message comes (the sampling timer, the pause button, a stop).
      wait.ServeMessagesUntil(Instant::max());
    } else {
      schedule.FrameStarting(wait.Now(), CurrentInterval(host));
      MakeWindowFrame(host, effects);
      schedule.FrameFinished(wait.Now());
      ServeUntilNextFrame(schedule, host, wait);
    }
    if (StopRequested) break;
  }
  --RunningLoops;
  host.RunStateChanged();
}

}  // namespace protarion
