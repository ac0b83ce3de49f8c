// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a reaction does outside the tables. The window binds these to the screen and speaker;
// the headless runner and the tests record them or do nothing.
#include <cstdint>
#include <string_view>

namespace protarion {

class ReactionEffects {
 public:
  virtual ~ReactionEffects() = default;
  // Starts the sound file of that bare name and returns at once; a new sound cuts off the old.
  virtual void PlayReactionSound(std::string_view name) = 0;
  // A yellow bold "*" of size points, top-left corner at (x, y) rounded half to even.
  virtual void DrawReactionStar(double x, double y, int32_t size) = 0;
  // Waits at least ms milliseconds while the window keeps being served.
  virtual void Delay(int64_t ms) = 0;
  virtual void StopAllSounds() = 0;
};

// Effects that do nothing and return at once: the simulation alone, drawing the same numbers.
class SilentEffects final : public ReactionEffects {
 public:
  void PlayReactionSound(std::string_view) override {}
  void DrawReactionStar(double, double, int32_t) override {}
  void Delay(int64_t) override {}
  void StopAllSounds() override {}
};

}  // namespace protarion
