#pragma once
// The reaction effects of the window: stars on the atom image being drawn, pauses that keep the
// window served, and the reaction sounds.
#include "reaction_effects.h"
#include "reaction_sounds.h"

namespace protarion {

class WindowEffects final : public ReactionEffects {
 public:
  explicit WindowEffects(ReactionSounds& sounds) : sounds_(sounds) {}

  void PlayReactionSound(std::string_view name) override { sounds_.Play(name); }
  // On the canvas of AtomImages[DrawImageIndex] as it is at that moment.
  void DrawReactionStar(double x, double y, int32_t size) override;
  // Waits on a monotonic clock, serving the window's messages meanwhile.
  void Delay(int64_t ms) override;
  void StopAllSounds() override { sounds_.StopAll(); }

 private:
  ReactionSounds& sounds_;
};

}  // namespace protarion
