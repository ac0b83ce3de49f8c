#include "delay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace protarion {
namespace {

using Clock = std::chrono::steady_clock;

TEST(DelayTest, ZeroOrLessReturnsBeforeServingAnything) {
  int served = 0;
  Delay(0, [&] { ++served; });
  Delay(-5, [&] { ++served; });
  EXPECT_EQ(served, 0);
}

TEST(DelayTest, WaitsAtLeastTheTimeWhileServing) {
  int served = 0;
  const Clock::time_point start = Clock::now();
  Delay(20, [&] { ++served; });
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(20));
  EXPECT_GT(served, 0);
}

// A handler that outlasts the pause is served once; the time is tested again right after it.
TEST(DelayTest, ASlowHandlerEndsThePauseAfterIt) {
  int served = 0;
  Delay(20, [&] {
    ++served;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  });
  EXPECT_EQ(served, 1);
}

TEST(DelayTest, NothingToServeStillWaits) {
  const Clock::time_point start = Clock::now();
  Delay(5, {});
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(5));
}

}  // namespace
}  // namespace protarion
