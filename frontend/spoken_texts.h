// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology reads of the window: names and descriptions of its controls and the
// words that describe a run, in the language of the menus.
namespace protarion {

struct SpokenTexts {
  const char* slider;
  const char* sliderDescription;
  const char* startDescription;
  const char* exitDescription;
  const char* pauseDescription;
  const char* graphDescription;
  const char* species[4];  // H, D, He3, He4
  const char* countDescription;  // "%1" stands for the species
  const char* massNumber;
  const char* controlBar;
  const char* gaugeColumn;
  const char* atomView;
  const char* chartView;
  const char* notStarted;
  const char* running;
  const char* paused;
  const char* ended;
  const char* noSample;
  const char* latestSample;  // "%1" seconds, "%2" H, "%3" He4
  const char* about;
  const char* logo;
  const char* versionGrid;
  const char* nameColumn;
  const char* valueColumn;
};

extern const SpokenTexts GermanSpokenTexts;
extern const SpokenTexts EnglishSpokenTexts;

}  // namespace protarion
