// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_effects.h"

#include "frame_drawing.h"
#include "image_control.h"
#include "run_state.h"

namespace protarion {

void WindowEffects::DrawReactionStar(double x, double y, int32_t size) {
  protarion::DrawReactionStar(AtomImages[DrawImageIndex]->GetCanvas(), x, y, size);
}

}  // namespace protarion
