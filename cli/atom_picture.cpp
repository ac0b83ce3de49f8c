// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atom_picture.h"

#include <algorithm>

#include "atom_drawing.h"
#include "glyph_sprites.h"
#include "particle_store.h"

namespace protarion {

bool AtomPicture::Prepare(std::string& error) {
  // The atom image is two pixels narrower and lower than the world, as in the window.
  image_ = QImage(std::max(WorldWidth - 2, 1), std::max(WorldHeight - 2, 1), QImage::Format_RGB32);
  // A picture too large for the memory would only draw nothing, warning at every frame.
  if (image_.isNull()) {
    error = "cannot make a " + std::to_string(WorldWidth - 2) + " x " + std::to_string(WorldHeight - 2) +
            " picture: not enough memory";
    return false;
  }
  image_.fill(Qt::black);
  return true;
}

void AtomPicture::MakeFrame(ReactionEffects& effects) { MakeAtomFrame(ViewOf(image_), DesktopDrawing(), effects); }

}  // namespace protarion
