// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "delay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scripted_wait.h"

namespace protarion {
namespace {

using testing::Ms;
using testing::ScriptedWait;

TEST(DelayTest, ZeroOrLessReturnsBeforeServingAnything) {
  ScriptedWait wait;
  // Due at the very start, so a Delay that served even once before looking at its argument would
  // run this handler and fail the test.
  wait.At(Ms(0), [] { ADD_FAILURE() << "served"; });
  Delay(0, wait);
  Delay(-5, wait);
  EXPECT_EQ(wait.servings, 0);
}

// When the pause ends and how often it served, for messages arriving at given times; a message
// may take time of its own.
TEST(DelayTest, SleepsUntilItsDeadlineServingEveryMessageOnTheWay) {
  struct Message {
    double at, takes;
  };
  struct Case {
    const char* what;
    std::vector<Message> messages;
    double endsAt;
    // The closing sleep counts as a serving too: messages at 5 and 12 make two, and the sleep on
    // to 20 makes three. A handler that runs from 5 to 35 has already passed the deadline, so no
    // sleep follows and the count stays at one.
    int servings;
  };
  const Case cases[] = {
      {"nothing to serve: one sleep to the deadline", {}, 20, 1},
      {"two messages, each served when it comes", {{5, 0}, {12, 0}}, 20, 3},
      {"one waiting at the start is served at once", {{0, 0}}, 20, 2},
      {"a handler outlasting the pause ends it after the handler", {{5, 30}}, 35, 1},
      {"a handler ending inside the pause: sleep on to the deadline", {{5, 10}}, 20, 2},
      {"a message after the deadline is left for later", {{25, 0}}, 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedWait wait;
    int served = 0;
    for (const Message& m : c.messages) {
      wait.At(Ms(m.at), [&wait, &served, m] {
        ++served;
        wait.Spend(Ms(m.takes));
      });
    }
    Delay(20, wait);
    EXPECT_EQ(wait.Elapsed(), c.endsAt);
    EXPECT_EQ(wait.servings, c.servings);
    // The message at 25 is scheduled but must not run, so the expected number takes in only those
    // due by 20.
    EXPECT_EQ(served,
              std::count_if(c.messages.begin(), c.messages.end(), [](Message m) { return m.at <= 20; }));
  }
}

// INT64_MAX milliseconds must stop at the latest Instant instead of wrapping round to a deadline
// already past; 20 still gives the plain sum.
TEST(DelayTest, AVeryLongPauseHasAnEndOfTimeDeadline) {
  EXPECT_EQ(DeadlineAfter(Instant(), INT64_MAX), Instant::max());
  EXPECT_EQ(DeadlineAfter(Instant(), 20), Instant() + std::chrono::milliseconds(20));
}

}  // namespace
}  // namespace protarion
