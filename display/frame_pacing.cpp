// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_pacing.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace protarion {

// Turns a chosen rate and speed into due times for frames. AimedRate gives frames per second,
// IntervalOf inverts that, and FrameSchedule carries the interval from one frame start to the
// next. A zero rate or interval stands for no pacing.
FramePacing Pacing;

namespace {

double ScreenRate(double refreshRate) {
  // NaN fails the first test and infinity the second, so callers get a positive, finite rate.
  return refreshRate > 0 && std::isfinite(refreshRate) ? refreshRate : FallbackRefreshRate;
}

size_t IndexOf(Speed speed) { return static_cast<size_t>(speed); }

}  // namespace

double FactorOf(Speed speed) {
  // In the order of the Speed enumerators, whose values are the indices.
  constexpr std::array<double, Speeds.size()> factors{0.25, 0.5, 1, 2, 4, 0};
  return factors[IndexOf(speed)];
}

Speed Faster(Speed speed) { return Speeds[std::min(IndexOf(speed) + 1, Speeds.size() - 1)]; }

// The index is unsigned, so zero is tested before subtracting; 0 - 1 would wrap to a huge index.
Speed Slower(Speed speed) { return Speeds[IndexOf(speed) == 0 ? 0 : IndexOf(speed) - 1]; }

double AimedRate(const FramePacing& pacing, double refreshRate) {
  if (pacing.speed == Speed::Maximum) return 0;
  return (pacing.rate > 0 ? pacing.rate : ScreenRate(refreshRate)) * FactorOf(pacing.speed);
}

FrameInterval IntervalOf(const FramePacing& pacing, double refreshRate) {
  const double rate = AimedRate(pacing, refreshRate);
  if (rate == 0) return FrameInterval::zero();
  // The cast truncates to whole nanoseconds: 60 frames a second give 16666666 ns.
  return std::chrono::duration_cast<FrameInterval>(std::chrono::duration<double>(1.0 / rate));
}

void FrameSchedule::FrameStarting(Instant now, FrameInterval interval) {
  const Instant due = NextDue(interval);
  // With 16 ms intervals and a frame due at 100, a start at 107 keeps 100 as its due time, while
  // one at 108 moves it to 108. The first frame must skip the subtraction, because NextDue then
  // returns Instant::min() and the difference can overflow.
  due_ = !started_ || now - due >= interval / 2 ? now : due;
  started_ = true;
}

FramePacing PacingFromVariable(const char* value, std::ostream& errors) {
  if (value == nullptr || *value == '\0') return {};
  if (std::strcmp(value, "max") == 0) return {.speed = Speed::Maximum};
  double rate = 0;
  const char* end = value + std::strlen(value);
  const auto [stop, failure] = std::from_chars(value, end, rate);
  // Requiring stop == end rejects trailing text such as "60fps"; a parsed NaN fails the range
  // comparisons.
  if (failure == std::errc() && stop == end && rate >= MinFrameRate && rate <= MaxFrameRate) {
    return {.rate = rate};
  }
  errors << "protarion: PROTARION_FRAME_RATE=\"" << value
         << "\" is neither max nor a number of frames per second from " << MinFrameRate << " to "
         << MaxFrameRate << "; pacing to the screen's refresh rate\n";
  return {};
}

FramePacing AsSpeedOfScreen(const FramePacing& pacing, double refreshRate) {
  if (!(pacing.rate > 0) || pacing.speed != Speed::Normal) return pacing;
  const double screen = ScreenRate(refreshRate);
  for (Speed speed : Speeds) {
    const double rate = screen * FactorOf(speed);
    // On a 60 Hz screen a rate of 119.9 is within 1.2 of 120 and becomes Double. Maximum gives a
    // rate of 0, which a positive rate cannot match.
    if (std::abs(pacing.rate - rate) <= 0.01 * rate) return {.speed = speed};
  }
  return pacing;
}

}  // namespace protarion
