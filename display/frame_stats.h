// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For measuring the frame loop: once a second, one line on stderr with the frames made and
// presented in that second, the main thread's processor use, the four counts and the frames a
// second the schedule aims at (what the speed keys change; the machine's pace cannot raise it).
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <string>

namespace protarion {

class RunHost;

struct StatsSample {
  uint64_t framesMade = 0;
  uint64_t framesPresented = 0;
  double cpuPercent = 0;
  int32_t h = 0, d = 0, he3 = 0, he4 = 0;
  double aim = 0;  // frames a second; 0 without pacing ("max")
};

// "frames 60 presented 60 cpu 3.2% H 2990 D 4 He3 1 He4 2 aim 60"
std::string FormatStatsLine(const StatsSample& sample);

// True when PROTARION_STATS asks for the lines (the value "1").
bool StatsRequested(const char* value);

// Prints the lines while it lives; created on the main thread, whose processor time it reads.
class FrameStatistics final : public QObject {
 public:
  // The host tells the screen's refresh rate, from which the aim follows.
  FrameStatistics(const RunHost& host, QObject* parent);

 private:
  void Report();

  const RunHost& host_;
  QTimer timer_;
  uint64_t lastMade_ = 0;
  uint64_t lastPresented_ = 0;
  std::chrono::nanoseconds lastCpu_{};
  std::chrono::steady_clock::time_point lastWall_;
};

}  // namespace protarion
