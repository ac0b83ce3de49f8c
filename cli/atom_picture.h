// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The runner's atom image, drawn frame by frame by the drawing core the window draws its own
// with, for --png and --video.
#include <QImage>
#include <string>

#include "reaction_effects.h"

namespace protarion {

class AtomPicture {
 public:
  // Makes the (WorldWidth-2) x (WorldHeight-2) image. On failure says why in one line.
  bool Prepare(std::string& error);
  // One frame: clear, the reaction passes (effects are told, and stars go onto the image too),
  // motion and every pictogram.
  void MakeFrame(ReactionEffects& effects);
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};

}  // namespace protarion
