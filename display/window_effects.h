// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reaction effects of the window: stars on the atom image being drawn, pauses that keep the
// window served, and the reaction sounds.
#include "delay.h"
#include "reaction_effects.h"
#include "reaction_sounds.h"

namespace protarion {

class WindowEffects final : public ReactionEffects {
 public:
  WindowEffects(ReactionSounds& sounds, MessageWait& wait) : sounds_(sounds), wait_(wait) {}

  void PlayReactionSound(std::string_view name) override { sounds_.Play(name); }
  // On the canvas of AtomImages[DrawImageIndex] as it is at that moment.
  void DrawReactionStar(double x, double y, int32_t size) override;
  // Waits on the clock of wait, serving the window's messages meanwhile.
  void Delay(int64_t ms) override { protarion::Delay(ms, wait_); }
  void StopAllSounds() override { sounds_.StopAll(); }

 private:
  ReactionSounds& sounds_;
  MessageWait& wait_;
};

}  // namespace protarion
