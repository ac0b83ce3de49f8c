// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_stats.h"

#include <time.h>

#include <charconv>
#include <cstdio>
#include <cstring>

#include "frame_pacing.h"
#include "image_control.h"
#include "particle_store.h"
#include "run_host.h"
#include "run_state.h"

namespace protarion {
namespace {

// Reports the frame loop's progress as differences between running totals. The constructor records
// the starting totals and starts a timer; Report samples them again, prints the differences and
// keeps the new totals as the next baseline. The processor clock belongs to the calling thread, so
// construction and reports must happen on the same thread.
std::chrono::nanoseconds ThreadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

uint64_t AtomImagePaints() {
  uint64_t paints = 0;
  for (const ImageControl* image : AtomImages) {
    if (image) paints += image->PaintCount();
  }
  return paints;
}

}  // namespace

std::string FormatStatsLine(const StatsSample& s) {
  // The share with one decimal through std::to_chars: printf would take its decimal separator
  // from the locale Qt sets from the environment.
  char cpu[320];  // room for any double: at most 309 digits before the point
  // to_chars writes no terminating zero, so the end pointer supplies the length for %.*s below.
  const char* cpuEnd = std::to_chars(cpu, cpu + sizeof cpu, s.cpuPercent, std::chars_format::fixed, 1).ptr;
  char aim[320] = "max";
  // One byte is held back for the terminator. This is the shortest form, so 60 prints as "60"; an
  // aim of 0 leaves "max" in place.
  if (s.aim > 0) *std::to_chars(aim, aim + sizeof aim - 1, s.aim).ptr = '\0';
  char line[800];
  std::snprintf(line, sizeof line, "frames %llu presented %llu cpu %.*s%% H %d D %d He3 %d He4 %d aim %s",
                static_cast<unsigned long long>(s.framesMade),
                static_cast<unsigned long long>(s.framesPresented), static_cast<int>(cpuEnd - cpu), cpu, s.h,
                s.d, s.he3, s.he4, aim);
  return line;
}

// Null is tested first because strcmp needs a valid string. Only exactly "1" counts, not "01" or
// "true".
bool StatsRequested(const char* value) { return value != nullptr && std::strcmp(value, "1") == 0; }

FrameStatistics::FrameStatistics(const RunHost& host, QObject* parent)
    : QObject(parent),
      host_(host),
      lastMade_(FramesMade),
      lastPresented_(AtomImagePaints()),
      lastCpu_(ThreadCpuTime()),
      lastWall_(std::chrono::steady_clock::now()) {
  connect(&timer_, &QTimer::timeout, this, &FrameStatistics::Report);
  timer_.start(1000);
}

void FrameStatistics::Report() {
  const auto wall = std::chrono::steady_clock::now();
  // Sampled before formatting and printing, so the cost of this line counts towards the next one.
  const auto cpu = ThreadCpuTime();
  const uint64_t presented = AtomImagePaints();
  const double seconds = std::chrono::duration<double>(wall - lastWall_).count();
  // Frames and processor time are differences since the last report; the particle counts and the
  // aim are current values. The share is divided by the measured time, as the timer can fire late:
  // 50 ms of processor time over 1.25 s is 4.0 %.
  const StatsSample sample{
      .framesMade = FramesMade - lastMade_,
      .framesPresented = presented - lastPresented_,
      .cpuPercent = seconds > 0 ? 100.0 * std::chrono::duration<double>(cpu - lastCpu_).count() / seconds : 0,
      .h = H.Count,
      .d = D.Count,
      .he3 = He3.Count,
      .he4 = He4.Count,
      .aim = AimedRate(Pacing, host_.RefreshRate())};
  std::fprintf(stderr, "%s\n", FormatStatsLine(sample).c_str());
  std::fflush(stderr);
  lastMade_ = FramesMade;
  lastPresented_ = presented;
  lastCpu_ = cpu;
  lastWall_ = wall;
}

}  // namespace protarion
