// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a run needs of the window around it: the controls the start sequence and the frame loop
// read and write. The window implements it; tests implement it with plain fields.
#include <cstdint>

class QImage;

namespace protarion {

class RunHost {
 public:
  virtual ~RunHost() = default;
  // Keyboard focus to the exit button, so a stray Enter cannot start a second run.
  virtual void FocusExitButton() = 0;
  virtual void EnableGraphButton() = 0;
  // The slider's position: the starting number of H atoms.
  virtual int32_t SliderPosition() const = 0;
  virtual void SetGaugeMaxima(int32_t maximum) = 0;
  // Sets the sampling timer to 1000 ms; a timer already running at that interval keeps its phase.
  virtual void StartSamplingTimer() = 0;
  // Gauge positions, then the count labels, in the order H, D, He3, He4.
  virtual void ShowCounts(int32_t h, int32_t d, int32_t he3, int32_t he4) = 0;
  // The caption of the view toggle: exactly "&Graph" means the atom view.
  virtual bool AtomViewSelected() const = 0;
  // Refresh rate in hertz of the screen the window is on; 0 when the screen reports none.
  virtual double RefreshRate() const = 0;
  // A frame loop began or ended, or a single frame began or ended: what StepFrame can do changed.
  // Hosts that offer no single frame need not follow it.
  virtual void RunStateChanged() {}
  // The atom images' show and hide changed: the host puts the shown one on the screen, or nothing
  // while both are hidden. Hosts without a screen need not follow it.
  virtual void AtomImagesSwitched() {}
  // A frame was presented; finishedAtoms is the atom image just finished, whichever view is
  // shown. Hosts that record the frames take them here.
  virtual void FramePresented(const QImage& /*finishedAtoms*/) {}
};

}  // namespace protarion
