// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The captions that stay the same in every language: the control bar's buttons, the slider's
// label, the About panel's button and the gauges' species. "&" marks the access key.
#include <array>

namespace protarion {

struct ControlCaptionTexts {
  const char* start;
  const char* exit;
  const char* pause;
  const char* resume;      // the pause button while the run is paused
  const char* showChart;   // the graph button while the atoms are shown
  const char* showAtoms;   // and while the chart is shown
  const char* atomsLabel;  // before the slider's value
  const char* aboutOk;
  std::array<const char*, 4> species;  // H, D, He3, He4; He3's mass number stands before its "He"
  const char* massNumber;
};

inline constexpr ControlCaptionTexts ControlCaptions{
    .start = "H &Brennen",
    .exit = "E&xit",
    .pause = "&Pause",
    .resume = "&Weiter",
    .showChart = "&Graph",
    .showAtoms = "&Atome",
    .atomsLabel = "H Atome: ",
    .aboutOk = "OK",
    .species = {"H", "D", "He", "He"},
    .massNumber = "3",
};

}  // namespace protarion
