// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <vector>

#include "scripted_wait.h"

namespace protarion {
namespace {

using testing::Ms;

// A chosen rate takes the place of the screen's refresh rate, and the speed then scales whichever
// applies: rate 30 at Quadruple is 120 frames a second, whatever the 144 Hz screen does. Maximum
// gives a zero interval with or without a rate. A refresh of zero, below zero or NaN counts as 60
// Hz.
TEST(FramePacingTest, IntervalFollowsTheChosenRateOrTheScreen) {
  struct Case {
    FramePacing pacing;
    double refresh;
    double intervalMs;
  };
  const Case cases[] = {
      {{}, 60, 1000.0 / 60},
      {{}, 144, 1000.0 / 144},
      {{}, 0, 1000.0 / 60},  // the screen reports none
      {{}, -1, 1000.0 / 60},
      {{}, std::numeric_limits<double>::quiet_NaN(), 1000.0 / 60},
      {{.rate = 30}, 144, 1000.0 / 30},
      {{.rate = 0.5}, 60, 2000},
      {{.speed = Speed::Maximum}, 60, 0},
      {{.speed = Speed::Quarter}, 60, 4000.0 / 60},  // four refresh intervals
      {{.speed = Speed::Half}, 60, 2000.0 / 60},
      {{.speed = Speed::Double}, 60, 500.0 / 60},
      {{.speed = Speed::Quadruple}, 60, 250.0 / 60},  // a quarter of one
      {{.rate = 30, .speed = Speed::Quadruple}, 144, 1000.0 / 120},
      {{.rate = 30, .speed = Speed::Maximum}, 144, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "rate " << c.pacing.rate << " speed " << int(c.pacing.speed) << " refresh " << c.refresh);
    // The tolerance is one nanosecond.
    EXPECT_NEAR(Ms(IntervalOf(c.pacing, c.refresh)).count(), c.intervalMs, 1e-6);
  }
}

// Each frame as (start, finish) in milliseconds with an interval of 20 ms; the schedule answers
// when the next frame is due.
TEST(FramePacingTest, ScheduleKeepsItsStepWithoutCatchingUp) {
  // All times are milliseconds after the origin. nextDue is the answer expected once the frame has
  // finished.
  struct Frame {
    double start, finish, nextDue;
  };
  struct Case {
    const char* what;
    std::vector<Frame> frames;
  };
  // The due time is one interval after the current step, or the finish if that is later. A start
  // less than 10 ms after the due time keeps the step: due at 40 and started at 49, the next is
  // still due at 60. From 10 ms on, the step moves to the start: due at 20 and started at 30, the
  // next is due at 50. A late finish moves the step as well: finished at 21, the following frame
  // is due at 41, not 40.
  const Case cases[] = {
      {"on time", {{0, 3, 20}, {20, 23, 40}, {40, 41, 60}}},
      {"waking a little late does not shift the step", {{0, 3, 20}, {21, 24, 40}, {49, 50, 60}}},
      {"a frame longer than the interval: the next at once, then spaced from there",
       {{0, 45, 45}, {45, 47, 65}, {65, 66, 85}}},
      {"a frame finished just after the next was due", {{0, 21, 21}, {21, 22, 41}}},
      {"a start half an interval late or more starts the step again",
       {{0, 1, 20}, {30, 31, 50}, {50, 51, 70}}},
      {"after a long pause the first frame comes when it can", {{0, 1, 20}, {500, 501, 520}}},
  };
  const FrameInterval interval = std::chrono::milliseconds(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Instant origin = Instant() + std::chrono::hours(1);
    // The table holds whole milliseconds, so the cast to nanoseconds loses nothing and the due
    // times can be compared exactly.
    const auto at = [origin](double ms) {
      return origin + std::chrono::duration_cast<std::chrono::nanoseconds>(Ms(ms));
    };
    // A new schedule for each case; within a case it carries the step from one frame to the next,
    // so the frames must run in order.
    FrameSchedule schedule;
    for (const Frame& f : c.frames) {
      schedule.FrameStarting(at(f.start), interval);
      schedule.FrameFinished(at(f.finish));
      EXPECT_EQ(Ms(schedule.NextDue(interval) - origin).count(), f.nextDue) << "frame at " << f.start;
    }
  }
}

// With a zero interval the start plus the interval lies before the finish, so the finish decides:
// started at k and finished at k + 1, the next frame is due at k + 1.
TEST(FramePacingTest, NoPacingMakesEveryFrameDueWhenTheOneBeforeIsFinished) {
  const Instant origin = Instant() + std::chrono::hours(1);
  FrameSchedule schedule;
  for (int k = 0; k < 3; ++k) {
    schedule.FrameStarting(origin + std::chrono::milliseconds(k), FrameInterval::zero());
    schedule.FrameFinished(origin + std::chrono::milliseconds(k + 1));
    EXPECT_EQ(schedule.NextDue(FrameInterval::zero()), origin + std::chrono::milliseconds(k + 1));
  }
}

// A slower rate chosen while waiting moves the due time of the frame waited for.
TEST(FramePacingTest, TheNextDueTimeFollowsTheIntervalAskedWith) {
  const Instant origin = Instant() + std::chrono::hours(1);
  FrameSchedule schedule;
  schedule.FrameStarting(origin, std::chrono::milliseconds(20));
  schedule.FrameFinished(origin + std::chrono::milliseconds(2));
  EXPECT_EQ(schedule.NextDue(std::chrono::milliseconds(20)), origin + std::chrono::milliseconds(20));
  // Counted from the frame's start, not from the earlier answer: 80 ms, not 20 + 80. Asking leaves
  // the schedule as it was.
  EXPECT_EQ(schedule.NextDue(std::chrono::milliseconds(80)), origin + std::chrono::milliseconds(80));
}

TEST(FramePacingTest, VariableGivesARateMaxOrTheScreenWithAMessage) {
  struct Case {
    const char* value;
    FramePacing expected;
    bool complains;
  };
  const Case cases[] = {
      {nullptr, {}, false},
      {"", {}, false},
      {"max", {.speed = Speed::Maximum}, false},
      {"30", {.rate = 30}, false},
      {"59.94", {.rate = 59.94}, false},
      {"0.1", {.rate = 0.1}, false},
      {"10000", {.rate = 10000}, false},
      {"0", {}, true},
      {"-60", {}, true},
      {"0.05", {}, true},
      {"10001", {}, true},
      {"1e300", {}, true},
      {"nan", {}, true},
      {"inf", {}, true},
      {"60fps", {}, true},
      {" 60", {}, true},
      {"60 ", {}, true},
      {"MAX", {}, true},
      {"fast", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    std::ostringstream errors;
    const FramePacing pacing = PacingFromVariable(c.value, errors);
    EXPECT_EQ(pacing.speed, c.expected.speed);
    EXPECT_EQ(pacing.rate, c.expected.rate);
    // Leaves before the message checks, which append c.value to a string; the null value is among
    // the cases that do not complain, so it never gets there.
    if (!c.complains) {
      EXPECT_EQ(errors.str(), "");
      continue;
    }
    // One line that names the variable, repeats the value and says what happens instead.
    const std::string message = errors.str();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(std::string("PROTARION_FRAME_RATE=\"") + c.value + "\""), std::string::npos)
        << message;
    EXPECT_NE(message.find("refresh rate"), std::string::npos) << message;
  }
}

TEST(FramePacingTest, FasterAndSlowerStepThroughTheSpeedsAndStopAtTheEnds) {
  // Listed from slowest to fastest, because the loop takes neighbours in this vector as the
  // expected steps. At either end the expected speed is the same one again.
  const std::vector<Speed> upwards{Speed::Quarter, Speed::Half,      Speed::Normal,
                                   Speed::Double,  Speed::Quadruple, Speed::Maximum};
  for (size_t k = 0; k < upwards.size(); ++k) {
    EXPECT_EQ(Faster(upwards[k]), upwards[std::min(k + 1, upwards.size() - 1)]) << k;
    EXPECT_EQ(Slower(upwards[k]), upwards[k == 0 ? 0 : k - 1]) << k;
  }
}

TEST(FramePacingTest, AChosenRateOnTheMenuBecomesThatSpeedOfTheScreen) {
  struct Case {
    FramePacing chosen;
    double refresh;
    FramePacing expected;
  };
  const Case cases[] = {
      {{.rate = 30}, 60, {.speed = Speed::Half}},
      {{.rate = 30}, 59.94, {.speed = Speed::Half}},
      {{.rate = 15}, 60, {.speed = Speed::Quarter}},
      {{.rate = 60}, 60, {.speed = Speed::Normal}},
      {{.rate = 240}, 60, {.speed = Speed::Quadruple}},
      {{.rate = 120}, 0, {.speed = Speed::Double}},  // against the fallback of 60 Hz
      {{.rate = 45}, 60, {.rate = 45}},              // on no speed: stays a rate of its own
      {{.rate = 31}, 60, {.rate = 31}},
      {{}, 60, {}},
      {{.speed = Speed::Maximum}, 60, {.speed = Speed::Maximum}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rate " << c.chosen.rate << " refresh " << c.refresh);
    const FramePacing pacing = AsSpeedOfScreen(c.chosen, c.refresh);
    EXPECT_EQ(pacing.rate, c.expected.rate);
    EXPECT_EQ(pacing.speed, c.expected.speed);
  }
}

}  // namespace
}  // namespace protarion
