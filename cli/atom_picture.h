// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The runner's atom image, drawn frame by frame as the window draws its own, for --png and
// --video. Qt starts only while pictures are made, so the plain runner pays nothing.
#include <QImage>
#include <memory>
#include <string>

#include "reaction_effects.h"

namespace protarion {

class Canvas;
class HeadlessGui;

class AtomPicture {
 public:
  AtomPicture();
  ~AtomPicture();

  // Makes the (WorldWidth-2) x (WorldHeight-2) image and starts Qt. On failure says why in one line.
  bool Prepare(std::string& error);
  // One frame: clear, the reaction passes (effects are told, and stars go onto the image too),
  // motion and every pictogram.
  void MakeFrame(ReactionEffects& effects);
  const QImage& Image() const;

 private:
  std::unique_ptr<HeadlessGui> gui_;
  std::unique_ptr<Canvas> image_;
};

}  // namespace protarion
