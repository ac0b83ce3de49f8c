// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding_cores.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace protarion {
namespace {

int ProcessorsOfCaller() {
  cpu_set_t set{};
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

// A thread started while the caller is confined stays on one processor after the caller gets
// its own back, until all are released.
TEST(EncodingCores, ThreadsStartedWhileConfinedShareOneProcessorUntilReleased) {
  const int all = ProcessorsOfCaller();
  if (all < 2) GTEST_SKIP() << "one processor: there is nothing to confine";
  EncodingCores cores;
  std::mutex lock;
  std::condition_variable wake;
  int stage = 0;  // 1: the worker may look, 2: it has looked, 3: look again, 4: it has looked again
  int seen[2] = {};
  const auto advanceTo = [&](int next) {
    std::lock_guard<std::mutex> hold(lock);
    stage = next;
    wake.notify_all();
  };
  const auto awaitStage = [&](int wanted) {
    std::unique_lock<std::mutex> hold(lock);
    wake.wait(hold, [&] { return stage == wanted; });
  };
  cores.ConfineCaller();
  EXPECT_EQ(ProcessorsOfCaller(), 1);
  std::thread worker([&] {
    for (int look = 0; look < 2; ++look) {
      awaitStage(1 + 2 * look);
      seen[look] = ProcessorsOfCaller();
      advanceTo(2 + 2 * look);
    }
  });
  cores.ReleaseCaller();
  EXPECT_EQ(ProcessorsOfCaller(), all);
  advanceTo(1);
  awaitStage(2);
  EXPECT_EQ(seen[0], 1);
  cores.ReleaseAll();
  advanceTo(3);
  awaitStage(4);
  EXPECT_EQ(seen[1], all);
  worker.join();
  EXPECT_EQ(ProcessorsOfCaller(), all);
}

// Two recordings at once: releasing the one's threads leaves the other's on its processor.
TEST(EncodingCores, ARecordingReleasesOnlyItsOwnThreads) {
  if (ProcessorsOfCaller() < 2) GTEST_SKIP() << "one processor: there is nothing to confine";
  EncodingCores first, second;
  std::mutex lock;
  std::condition_variable wake;
  bool released = false;
  int looked = 0;
  int seen[2] = {};
  const auto startWorker = [&](EncodingCores& cores, int index) {
    cores.ConfineCaller();
    std::thread worker([&, index] {
      std::unique_lock<std::mutex> hold(lock);
      wake.wait(hold, [&] { return released; });
      seen[index] = ProcessorsOfCaller();
      ++looked;
      wake.notify_all();
    });
    cores.ReleaseCaller();
    return worker;
  };
  std::thread one = startWorker(first, 0);
  std::thread other = startWorker(second, 1);
  first.ReleaseAll();
  {
    std::lock_guard<std::mutex> hold(lock);
    released = true;
  }
  wake.notify_all();
  one.join();
  other.join();
  EXPECT_EQ(seen[0], ProcessorsOfCaller());
  EXPECT_EQ(seen[1], 1);
}

}  // namespace
}  // namespace protarion
