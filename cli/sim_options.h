// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of protarion-sim. Each option is one row of a table (name, value, help,
// setter), so a new option is one more row.
#include <cstdint>
#include <string>
#include <vector>

#include "pictograms.h"
#include "series_plan.h"

namespace protarion {

struct SimOptions {
  int32_t atoms = 3000;
  int32_t width = 762;
  int32_t height = 642;
  int64_t frames = 1000;
  int64_t runs = 1;
  uint32_t seed = 0;
  std::string statePath;
  std::string eventsPath;
  std::string chartPath;
  std::string historyPath;  // a saved history to chart instead of a run
  int64_t sampleEvery = 1;
  std::string pngFolder;  // empty: no pictures
  int64_t pictureEvery = 1;  // --every: the frames --png and --video take
  std::string videoPath;  // empty: no video
  int32_t videoRate = 0;  // --fps; 0: the format's default
  SpeciesPalette palette = SpeciesPalette::Standard;  // of the pictures and the chart
  bool calmStars = false;  // stars that do not flash, in the pictures
  std::string atomsText = "3000";  // --atoms as given: one count, or with --series a list
  // --series: every atom count of seriesAtoms with each of `repeat` seeds from `seed` on.
  bool series = false;
  std::vector<int32_t> seriesAtoms;
  int64_t repeat = 1;
  int32_t jobs = 0;  // 0: the processors available
  Share part;
  std::string summaryPath;

  bool operator==(const SimOptions&) const = default;
};

struct SimCommand {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  SimOptions options;
  std::string error;  // one line, without the program name, for Action::Error
};

// Reads the arguments after the program name. A value follows its option as the next argument or
// after an equals sign (--atoms=700); -h is --help; -- ends the options and nothing may follow it.
// Numbers must be whole decimal numbers within their range, with nothing before or after them.
SimCommand ParseSimCommand(const std::vector<std::string>& args);

std::string SimHelpText();

}  // namespace protarion
