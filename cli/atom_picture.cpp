// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atom_picture.h"

#include "canvas.h"
#include "frame_drawing.h"
#include "glyph_sprites.h"
#include "headless_gui.h"
#include "particle_store.h"

namespace protarion {
namespace {

// Passes every effect on and also draws the stars on the picture.
class StarsOnImage final : public ReactionEffects {
 public:
  StarsOnImage(ReactionEffects& inner, Canvas& image) : inner_(inner), image_(image) {}
  void PlayReactionSound(std::string_view name) override { inner_.PlayReactionSound(name); }
  void DrawReactionStar(double x, double y, int32_t size) override {
    inner_.DrawReactionStar(x, y, size);
    protarion::DrawReactionStar(image_, x, y, size);
  }
  void Delay(int64_t ms) override { inner_.Delay(ms); }
  void StopAllSounds() override { inner_.StopAllSounds(); }

 private:
  ReactionEffects& inner_;
  Canvas& image_;
};

}  // namespace

AtomPicture::AtomPicture() = default;
AtomPicture::~AtomPicture() = default;

bool AtomPicture::Prepare(std::string& error) {
  // The atom image is two pixels narrower and lower than the world, as in the window.
  image_ = std::make_unique<Canvas>(WorldWidth - 2, WorldHeight - 2);
  // A picture too large for the memory would only draw nothing, warning at every frame.
  if (image_->Bitmap().isNull()) {
    error = "cannot make a " + std::to_string(WorldWidth - 2) + " x " + std::to_string(WorldHeight - 2) +
            " picture: not enough memory";
    return false;
  }
  gui_ = std::make_unique<HeadlessGui>();
  image_->SetBrushColor(Qt::black);
  image_->FillRect(0, 0, image_->Width(), image_->Height());
  SetUpFrameCanvas(*image_);
  return true;
}

void AtomPicture::MakeFrame(ReactionEffects& effects) {
  StarsOnImage stars(effects, *image_);
  protarion::MakeFrame(*image_, stars, DrawSpecies);
}

const QImage& AtomPicture::Image() const { return image_->Bitmap(); }

}  // namespace protarion
