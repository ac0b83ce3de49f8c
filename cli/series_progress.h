// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress line of a series on a terminal: runs done, runs left and the time left, rewritten
// in place after every run and cleared at the end.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace protarion {

// The line for `done` of `total` runs after `elapsed`; the time left is guessed from the pace so far.
std::string SeriesProgressText(int64_t done, int64_t total, std::chrono::milliseconds elapsed);

class SeriesProgress {
 public:
  // Silent unless err is a terminal.
  SeriesProgress(std::FILE* err, int64_t total);
  ~SeriesProgress();
  SeriesProgress(const SeriesProgress&) = delete;
  SeriesProgress& operator=(const SeriesProgress&) = delete;

  void Finished(int64_t done);

 private:
  std::FILE* err_;
  int64_t total_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  size_t shown_ = 0;  // the length of the line on the screen
};

}  // namespace protarion
