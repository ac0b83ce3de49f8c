// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A MessageWait for tests: a clock that moves only when the code under test sleeps, and messages
// (callbacks) that arrive at given times. Sleeping jumps to the next message or to the deadline,
// whichever is first. A message can move the clock on by itself, as a handler that takes time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <vector>

#include "delay.h"

namespace protarion::testing {

using Ms = std::chrono::duration<double, std::milli>;

class ScriptedWait : public MessageWait {
 public:
  Instant Now() const override { return now; }

  void ServeMessagesUntil(Instant deadline) override {
    ++servings;
    if (!AnyDue()) {
      Instant wake = messages_.empty() ? deadline : std::min(deadline, messages_.begin()->first);
      if (wake == Instant::max()) {
        ADD_FAILURE() << "sleeps with no message to come";
        StopAll();
        return;
      }
      now = std::max(now, wake);
    }
    while (AnyDue()) {
      auto message = std::move(messages_.begin()->second);
      messages_.erase(messages_.begin());
      message();
    }
  }

  // A message that arrives at start + at.
  void At(Ms at, std::function<void()> message) {
    messages_.emplace(start + std::chrono::duration_cast<std::chrono::nanoseconds>(at), std::move(message));
  }
  // A handler that takes time.
  void Spend(Ms time) { now += std::chrono::duration_cast<std::chrono::nanoseconds>(time); }
  // Milliseconds since start.
  double Elapsed() const { return Ms(now - start).count(); }

  std::function<void()> StopAll = [] {};  // what to do when the code would sleep forever
  const Instant start = Instant() + std::chrono::hours(1);
  Instant now = start;
  int servings = 0;

 private:
  bool AnyDue() const { return !messages_.empty() && messages_.begin()->first <= now; }
  std::multimap<Instant, std::function<void()>> messages_;
};

}  // namespace protarion::testing
