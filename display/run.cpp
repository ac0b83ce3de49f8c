#include "run.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "frame_drawing.h"
#include "glyph_sprites.h"
#include "history.h"
#include "image_control.h"
#include "particle_store.h"
#include "reactions.h"
#include "run_state.h"
#include "window_effects.h"

namespace protarion {
namespace {

// Shows the finished image and hides the other in the atom view; hides both in the chart view,
// so that the chart beneath them is seen. The next frame is drawn on the image hidden last.
void Present(const RunHost& host) {
  if (host.AtomViewSelected())
    AtomImages[DrawImageIndex]->show();
  else
    AtomImages[DrawImageIndex]->hide();
  DrawImageIndex = static_cast<uint8_t>(1 - DrawImageIndex);
  AtomImages[DrawImageIndex]->hide();
}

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
}

// Once per pass. A paused loop has nothing to draw, so it sleeps until a message comes (the
// sampling timer, the pause button, a stop) instead of spinning; a running loop never waits.
void ServePass() {
  if (Paused)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  else
    ServeMessages();
}

}  // namespace

void StartRun(RunHost& host) {
  host.FocusExitButton();
  host.EnableGraphButton();
  StopRequested = false;
  const int32_t n = host.SliderPosition();
  SeedCounts(n);
  host.SetGaugeMaxima(n);
  FillSeededTables();
  ResetHistory();
  host.StartSamplingTimer();
  RunSimulation(host);
}

void RunSimulation(RunHost& host) {
  for (ImageControl* image : AtomImages) SetUpFrameCanvas(image->GetCanvas());
  WindowEffects effects(WindowSounds());
  for (;;) {
    if (!Paused) MakeWindowFrame(host, effects);
    ServePass();
    if (StopRequested) return;
  }
}

}  // namespace protarion
