// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far apart the frame loop starts its frames: one frame per refresh of the screen the
// window is on or a rate of the user's choice, times the speed chosen in the view menu, or no
// pacing at all.
#include <algorithm>
#include <array>
#include <chrono>
#include <ostream>

#include "delay.h"

namespace protarion {

using FrameInterval = std::chrono::nanoseconds;

// The speeds of the view menu, slowest first: frame rates of ¼ to 4 times the normal rate, and
// no pacing at all (frames follow each other at once).
enum class Speed { Quarter, Half, Normal, Double, Quadruple, Maximum };
constexpr std::array<Speed, 6> Speeds{Speed::Quarter, Speed::Half,      Speed::Normal,
                                      Speed::Double,  Speed::Quadruple, Speed::Maximum};

// The factor on the normal rate; 0 for Maximum, which has none.
double FactorOf(Speed speed);
// The next speed up or down the list; the ends stay where they are.
Speed Faster(Speed speed);
Speed Slower(Speed speed);

struct FramePacing {
  double rate = 0;  // frames per second at the normal speed; 0 means the screen's refresh rate
  Speed speed = Speed::Normal;
};

// The pacing the frame loop uses; set at program start.
extern FramePacing Pacing;

// Used when the screen reports no refresh rate.
constexpr double FallbackRefreshRate = 60;

// Frames a second the pacing aims at; 0 without pacing.
double AimedRate(const FramePacing& pacing, double refreshRate);
// The time between two frame starts; zero without pacing.
FrameInterval IntervalOf(const FramePacing& pacing, double refreshRate);

// The due times of the frames. Each frame is due one interval after the one before it, so that
// late wake-ups do not add up; but a frame that starts half an interval late or later (after a
// long handler or a pause), or a frame that is finished only after the next one was due, starts
// the schedule again from its own time: the next frame comes at once then, and those after it
// are spaced from there, with no catching up.
class FrameSchedule {
 public:
  void FrameStarting(Instant now, FrameInterval interval);
  void FrameFinished(Instant now) { finished_ = now; }
  // When the next frame is due; the first one at once.
  Instant NextDue(FrameInterval interval) const {
    return started_ ? std::max(due_ + interval, finished_) : Instant::min();
  }

 private:
  bool started_ = false;
  Instant due_;  // of the frame started last
  Instant finished_;
};

// The pacing that the variable PROTARION_FRAME_RATE asks for: unset or empty, the screen's
// refresh rate; "max", no pacing (Speed::Maximum); a number from MinFrameRate to MaxFrameRate,
// that many frames a second. Anything else gets one line on errors and the screen's refresh rate.
FramePacing PacingFromVariable(const char* value, std::ostream& errors);

// A chosen rate that is one of the speeds on this screen (within 1 %) becomes that speed of the
// screen's rate, so that the view menu shows it; any other pacing stays as it is.
FramePacing AsSpeedOfScreen(const FramePacing& pacing, double refreshRate);
constexpr double MinFrameRate = 0.1;
constexpr double MaxFrameRate = 10000;

}  // namespace protarion
