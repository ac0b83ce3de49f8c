// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of a series, made exactly as `protarion-sim --atoms N --seed S` makes its one run, and
// what the series keeps of it.
#include <array>
#include <cstdint>
#include <vector>

#include "series_plan.h"

namespace protarion {

struct SeriesSettings {
  int32_t width = 762;
  int32_t height = 642;
  int64_t frames = 1000;
  int64_t sampleEvery = 1;  // the table holds frames K, 2K, 3K, ...
  bool operator==(const SeriesSettings&) const = default;
};

// H, D, He3, He4.
using Counts = std::array<int32_t, 4>;

struct RunOutcome {
  PlannedRun planned;
  std::vector<Counts> samples;  // sample k - 1 is frame k * sampleEvery
  Counts last{};                // after the last frame (the seeding when there is none)
  int32_t startHe4 = 0;
  int64_t firstHe4Frame = -1;  // the frame that made the first He4, -1 if none did
  int64_t halfHFrame = -1;     // the first frame after which H is at most half its start, -1 if none
  bool operator==(const RunOutcome&) const = default;
};

// Makes the planned run on the simulation's tables, which it resets first; so only one run at a time per
// process (the series runs each in a process of its own, run_pool.h).
RunOutcome MakeRun(const PlannedRun& planned, const SeriesSettings& settings);

}  // namespace protarion
